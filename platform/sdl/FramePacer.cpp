/*
 * Sleeps until a scheduled time that advances by one period per frame.
 */
#include "platform/sdl/FramePacer.h"

#include <thread>

namespace Platform::Sdl {

void FramePacer::SetTargetFrameRate(int fps) {
    const Clock::duration period =
        fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                : Clock::duration{};
    if (period == period_) return;
    period_ = period;
    next_ = Clock::now() + period_;
}

void FramePacer::Wait() {
    if (period_ == Clock::duration{}) return;
    const Clock::time_point now = Clock::now();
    if (now < next_) std::this_thread::sleep_until(next_);
    // Advancing from the slot rather than from now keeps small oversleeps from adding up; only a
    // delay of more than one period moves the schedule.
    next_ = now > next_ + period_ ? now + period_ : next_ + period_;
}

}  // namespace Platform::Sdl
