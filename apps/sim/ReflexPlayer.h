#pragma once

#include <cstddef>
#include <cstdint>

#include "game/planning/StageTimeline.h"

namespace Gravlo::Sim {

// A small seeded generator (splitmix64), so the reflex player's noise is the same on every platform.
class ReflexNoise {
public:
    explicit ReflexNoise(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // Uniform in [-1, 1], from the top 53 bits.
    double Signed();

private:
    std::uint64_t state_;
};

// A player who only reacts to what they see: after each frame they read the hazards' motion on the
// way below the ball and want to hold while a hold would keep clear of them (the ball taken the
// planner's margin larger, as an eye keeps some room) for `lookAheadSeconds`, and to lift otherwise.
// Each change of mind reaches the finger `reactionSeconds` later, give or take up to `jitterSeconds`;
// they know that lag and judge a hold as it would land. They never plan where to wait: a stop lands
// wherever the lift happens to come, and they do not see an arm coming for the ball where it waits.
struct ReflexSettings {
    double reactionSeconds = 0.2;
    double jitterSeconds = 0.05;
    double lookAheadSeconds = 0.4;
};

// Plays one try on a recorded stage (StagePlanner::Record: the real pieces, one frame at a time);
// wins when the ball reaches the end trigger without touching a hazard (the ball as it is).
bool PlayReflex(const Planning::StageTimeline& timeline, double frameSeconds, std::uint64_t seed,
                const ReflexSettings& settings = {});

// Tries with seeds 1 to `tries`; the count won.
int ReflexWins(const Planning::StageTimeline& timeline, double frameSeconds, int tries,
               const ReflexSettings& settings = {});

}  // namespace Gravlo::Sim
