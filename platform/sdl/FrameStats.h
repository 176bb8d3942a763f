#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform::Sdl {

// What `--report` prints: the time from launch to the first interactive frame, and the average
// frame time over the run.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    FrameStats() : launched_(Clock::now()), lastFrame_(launched_) {}

    // One presented frame; `interactive` once the game accepts play.
    void FramePresented(bool interactive);

    bool interactive() const { return interactiveAt_.has_value(); }
    double startupSeconds() const;
    std::uint64_t frames() const { return frames_; }
    double averageFrameSeconds() const;
    std::string Summary() const;

private:
    Clock::time_point launched_;
    Clock::time_point lastFrame_;
    std::optional<Clock::time_point> interactiveAt_;
    std::uint64_t frames_ = 0;
    Clock::duration frameTime_{};
};

}  // namespace Platform::Sdl
