/*
 * Vibrate tries a controller first and starts the shake only when Rumble reports failure. The
 * opened controller is kept between calls and replaced once it is found detached.
 */
#include "platform/sdl/SdlDevice.h"

#include <string>

#include "engine/Log.h"

namespace Platform::Sdl {

SdlDevice::SdlDevice() : controllers_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlDevice::~SdlDevice() {
    // Closed by hand because the member would otherwise outlive the subsystem it belongs to.
    controller_.reset();
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlDevice::Rumble() {
    if (!controllers_) return false;
    if (controller_ && !SDL_GameControllerGetAttached(controller_.get())) controller_.reset();
    // Controllers come and go; look for one only when a vibration is asked for.
    for (int i = 0; !controller_ && i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) controller_.reset(SDL_GameControllerOpen(i));
    // The low and high motor strengths, for 200 ms; a controller without rumble fails here and so
    // leads to the shake.
    return controller_ && SDL_GameControllerRumble(controller_.get(), 0x9000, 0xC000, 200) == 0;
}

void SdlDevice::Vibrate() {
    if (!Rumble()) shake_.Start(Now());
}

void SdlDevice::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        Engine::Log::Error("Cannot open " + url + " in the browser: " + SDL_GetError());
}

}  // namespace Platform::Sdl
