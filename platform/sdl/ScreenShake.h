#pragma once

#include "engine/Math.h"

namespace Platform::Sdl {

// A short decaying wobble of the whole picture: the desktop's stand-in for a phone's vibration.
class ScreenShake {
public:
    static constexpr double kSeconds = 0.2;
    static constexpr float kAmplitude = 14;  // reference pixels at the start

    void Start(double now) { startedAt_ = now; }
    bool active(double now) const {
        return startedAt_ >= 0 && now >= startedAt_ && now < startedAt_ + kSeconds;
    }
    // The picture's displacement in reference pixels; zero when no shake runs.
    Engine::Vec2 OffsetAt(double now) const;

private:
    double startedAt_ = -1;
};

}  // namespace Platform::Sdl
