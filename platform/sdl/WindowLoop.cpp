/*
 * Repeats event pumping, timing, the frame callback and pacing until PumpEvents returns true.
 */
#include "platform/sdl/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlPlatform.h"

namespace Platform::Sdl {

void WindowLoop::Run(SdlPlatform& platform, const std::function<void(float dt)>& frame) {
    using Clock = std::chrono::steady_clock;
    constexpr double kLongestFrame = 0.1;
    FramePacer pacer;
    Clock::time_point last = Clock::now();
    while (!platform.PumpEvents()) {
        const Clock::time_point now = Clock::now();
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        // Updated before the pause check, so paused time is not saved up for the first frame after
        // resuming.
        last = now;
        if (platform.paused()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        frame(static_cast<float>(dt));
        // Read again after each frame, so a rate changed during the frame applies to the wait that
        // follows.
        pacer.SetTargetFrameRate(Engine::Application::targetFrameRate());
        pacer.Wait();
    }
}

}  // namespace Platform::Sdl
