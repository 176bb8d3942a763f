#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "game/planning/StagePlanner.h"
#include "game/planning/StageTimeline.h"

namespace Engine {
class JsonWriter;
}

namespace Gravlo::Gameplay {
class StageObject;
}

namespace Gravlo::Sim {

// What walls a player who is not the planner, measured beside the planner's figures.
struct PlayerFigures {
    int reflexTries = 0;
    int reflexWins = 0;           // of the tries, those the reflex player (ReflexPlayer.h) won
    double rotorWaitSeconds = 0;  // the quickest win's time stopped within a rotor's reach
    int tightGates = 0;           // passes of the quickest win with less than kTightSpare to spare
    double score = 0;             // the report's difficulty, from these and the planner's figures

    double reflexShare() const { return reflexTries ? static_cast<double>(reflexWins) / reflexTries : 0; }
    void WriteMembers(Engine::JsonWriter& json) const;
};

constexpr double kTightSpare = 0.4;  // seconds

// A circle in the stage's plane that a rotor's hazards sweep as it turns.
struct Sweep {
    Engine::Vec3 centre;
    float reach = 0;
};
// Each rotor's circle, as the stage is laid out now.
std::vector<Sweep> RotorSweeps(const Gameplay::StageObject& stage);
// Whether the ball, `distance` sunk, overlaps one of `sweeps`.
bool InSweep(const std::vector<Sweep>& sweeps, const Planning::StagePlanner::Ball& ball, float distance);

// Seconds the quickest plan spends in frames that leave the ball where it was while `inSweep` holds
// for that depth; 0 when the stage is not won.
double StoppedSecondsWhere(const Planning::StageTimeline& timeline, double frameSeconds,
                           const std::function<bool(std::size_t depth)>& inSweep);

// The passes of the quickest plan in which its depth is live (reachable, and the end still reachable
// from it) for less than `spareSeconds` around that frame: each run of such frames counts once.
int TightGates(const Planning::StageTimeline& timeline, double frameSeconds,
               double spareSeconds = kTightSpare);

// The report's difficulty: the planner's terms (plain holds, the tightest gate, stops) and what walls
// a reacting player (reflex losses, waits among turning arms, tight gates), on a scale where the
// catalogue's forty stages leave room above them (docs/stages.md, "The curve").
double ScoreOf(double holdShare, double tightestGate, int stops, double reflexShare, double rotorWaitSeconds,
               int tightGates);

}  // namespace Gravlo::Sim
