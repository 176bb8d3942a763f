#pragma once

#include <chrono>

namespace Platform::Sdl {

// Holds the loop to a target frame rate by sleeping until each frame's slot; vsync alone is not
// enough where the display runs faster than the game's rate or the driver offers no vsync.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // A rate of 0 or less leaves pacing to vsync.
    void SetTargetFrameRate(int fps);
    // Sleeps until the next slot. A loop that fell behind by more than a frame starts afresh rather
    // than rushing frames to catch up.
    void Wait();

private:
    Clock::duration period_{};
    Clock::time_point next_{};
};

}  // namespace Platform::Sdl
