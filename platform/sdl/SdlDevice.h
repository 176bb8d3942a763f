#pragma once

#include <SDL.h>

#include <memory>

#include "engine/IDeviceBackend.h"
#include "engine/Math.h"
#include "platform/sdl/ScreenShake.h"

namespace Platform::Sdl {

// Vibration on a desktop: rumble on an attached game controller, else a short shake of the presented
// frame. Addresses open in the system browser.
class SdlDevice final : public Engine::IDeviceBackend {
public:
    SdlDevice();
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    void Vibrate() override;
    void OpenURL(const std::string& url) override;

    // Where the renderer moves the picture this frame, in reference pixels.
    Engine::Vec2 shakeOffset() const { return shake_.OffsetAt(Now()); }

private:
    struct CloseController {
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    };

    static double Now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }
    bool Rumble();

    bool controllers_ = false;  // the game-controller subsystem started
    std::unique_ptr<SDL_GameController, CloseController> controller_;
    ScreenShake shake_;
};

}  // namespace Platform::Sdl
