#pragma once

#include "engine/IDeviceBackend.h"
#include "engine/Math.h"
#include "platform/sdl/ScreenShake.h"

namespace Platform::Web {

// Vibration through navigator.vibrate where the browser has it, else a short shake of the picture
// (as on the desktop); addresses open in a new browser tab.
class WebDevice final : public Engine::IDeviceBackend {
public:
    void Vibrate() override;
    void OpenURL(const std::string& url) override;

    // Where the renderer moves the picture this frame, in reference pixels.
    Engine::Vec2 shakeOffset() const;

private:
    Platform::Sdl::ScreenShake shake_;
};

}  // namespace Platform::Web
