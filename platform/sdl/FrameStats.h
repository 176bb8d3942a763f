#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform::Sdl {

// What `--report` prints: the time from the program's start to its first interactive frame, and the
// average time between frames from then on.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStats(Clock::time_point started) : started_(started), lastFrame_(started) {}

    // One presented frame; `interactive` once the game accepts play.
    void FramePresented(bool interactive);

    bool interactive() const { return interactiveAt_.has_value(); }
    double startupSeconds() const;
    std::uint64_t frames() const { return frames_; }
    double averageFrameSeconds() const;
    // "start-up: …", once the first interactive frame is shown.
    std::string StartupLine() const;
    // "frames: …", the frames shown since.
    std::string FramesLine() const;

private:
    Clock::time_point started_;
    Clock::time_point lastFrame_;
    std::optional<Clock::time_point> interactiveAt_;
    std::uint64_t startupFrames_ = 0;
    std::uint64_t frames_ = 0;
    Clock::duration frameTime_{};
};

}  // namespace Platform::Sdl
