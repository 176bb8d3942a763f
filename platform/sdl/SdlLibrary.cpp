#include "platform/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string_view>

#include "platform/sdl/SdlError.h"

namespace Platform::Sdl {

SdlLibrary::SdlLibrary() {
    // The program catches SIGINT/SIGTERM itself so the quit notification runs first (QuitSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Each kind of pointer reports itself only; PointerInput also drops any duplicates that still come.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlError("No display for the game window");
    // Without a display SDL falls back to drivers that show nothing; only take those when asked for
    // by name (SDL_VIDEODRIVER=offscreen serves tests and captures).
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !(requested && SDL_strcasecmp(requested, driver.data()) == 0)) {
        SDL_Quit();
        throw SdlError(SdlError::Plain{}, "No display for the game window (no X11 or Wayland server found)");
    }
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw SdlError("SDL_ttf did not start");
    }
}

SdlLibrary::~SdlLibrary() {
    TTF_Quit();
    SDL_Quit();
}

}  // namespace Platform::Sdl
