#pragma once

namespace Platform::Sdl {

// SDL's video subsystem and SDL_ttf for as long as it lives. Fails with SdlError when there is no
// display to open (no X11 or Wayland server, and no other video driver chosen).
class SdlLibrary {
public:
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

}  // namespace Platform::Sdl
