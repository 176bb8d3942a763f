#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/ResetHook.h"

namespace Engine {

// Frame clock. The frame loop advances it; readers see scaled and real time of the current frame.
class Time {
public:
    static std::uint64_t frameCount() { return frame_; }
    // Physics steps run since the start.
    static std::uint64_t fixedStepCount() { return fixedStep_; }
    // Scaled seconds; inside a physics step, the step length.
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    // How far the clock has gone from the last physics step towards the next, 0..1: what drawing
    // interpolates by, so motion made in steps shows on every frame.
    static float fixedStepProgress() {
        return static_cast<float>(std::clamp((time_ - fixedTime_) / fixedDeltaTime_, 0.0, 1.0));
    }
    // A step of zero or less would make the frame loop step forever.
    static void SetFixedDeltaTime(float step) {
        if (!(step > 0))
            throw std::invalid_argument("Fixed step must be positive, got " + std::to_string(step));
        fixedDeltaTime_ = step;
    }

    // Whether the clock reading `now` has got to `target`. Frame times are floats that add up a hair
    // short of the decimal spans they stand for (five 0.02 s frames make 0.0999999977 s), so a
    // microsecond of slack keeps such a span from costing one more frame.
    static bool Reached(double now, double target) { return now + 1e-6 >= target; }

private:
    friend class Runtime;

    static void Reset();

    static inline std::uint64_t frame_ = 0;
    static inline std::uint64_t fixedStep_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline bool inFixedStep_ = false;
    static inline const ResetHook resetHook_{&Time::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
