#pragma once

#include <functional>

namespace Platform::Sdl {

class SdlPlatform;

// The interactive loop of a game in a window: it reads the window's events and runs frames until a
// quit is asked for. Each frame is as long as it really took (at most a tenth of a second, so a stall
// does not throw the game ahead) and is paced to the engine's target frame rate; while the window is
// minimised it waits instead of running frames. The caller sends the quit notification afterwards.
class WindowLoop {
public:
    // `frame` runs the engine's frame of `dt` seconds and draws it.
    static void Run(SdlPlatform& platform, const std::function<void(float dt)>& frame);
};

}  // namespace Platform::Sdl
