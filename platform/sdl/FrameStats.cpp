/*
 * Splits presented frames into those before the first interactive one and those after it, and
 * formats both as text. The switch is one-way: once the interactive time is set, later values of
 * the flag are ignored.
 */
#include "platform/sdl/FrameStats.h"

#include <cstdio>

namespace Platform::Sdl {

void FrameStats::FramePresented(bool interactive) {
    const Clock::time_point now = Clock::now();
    // Frames count from the first interactive one: start-up frames would skew the average.
    if (interactiveAt_) {
        ++frames_;
        frameTime_ += now - lastFrame_;
    } else if (interactive) {
        // This frame is in neither count; it is the starting point from which the next interval is
        // measured.
        interactiveAt_ = now;
    } else {
        ++startupFrames_;
    }
    lastFrame_ = now;
}

double FrameStats::startupSeconds() const {
    // -1 means no interactive frame has been shown yet.
    return interactiveAt_ ? std::chrono::duration<double>(*interactiveAt_ - started_).count() : -1;
}

double FrameStats::averageFrameSeconds() const {
    // The sum holds one interval per counted frame, so 3 frames over 0.05 s average about 16.67
    // ms; with none counted the result is 0.
    return frames_ ? std::chrono::duration<double>(frameTime_).count() / static_cast<double>(frames_) : 0;
}

std::string FrameStats::StartupLine() const {
    if (!interactiveAt_) return "start-up: never reached an interactive frame";
    char text[160];
    std::snprintf(
        text, sizeof text,
        "start-up: %.3f s from the program's start to the first interactive frame (%llu frames before it)",
        startupSeconds(), static_cast<unsigned long long>(startupFrames_));
    return text;
}

std::string FrameStats::FramesLine() const {
    const double average = averageFrameSeconds();
    char text[160];
    std::snprintf(text, sizeof text, "frames: %llu after it, %.2f ms apart on average (%.1f fps)",
                  static_cast<unsigned long long>(frames_), average * 1000,
                  average > 0 ? 1.0 / average : 0.0);
    return text;
}

}  // namespace Platform::Sdl
