#pragma once

#include <cstddef>

#include "game/planning/StageTimeline.h"

namespace Engine {
class JsonWriter;
}

namespace Gravlo::Planning {

// How hard a stage is, measured on what the planner saw of it (docs/stages.md, "The curve").
struct StageFigures {
    bool won = false;
    double deepest = 0;          // world units: the furthest the ball can sink safely, won or not
    double quickestSeconds = 0;  // the quickest win, from the first frame
    double holdShare = 0;        // of the departure times tried, those from which a plain hold wins
    double narrowestWindow = 0;  // seconds: the shortest span the quickest plan has to pass a depth in
    double tightestGate = 0;     // seconds: the same for a patient player, who waits for each depth's
                                 // longest opening; the tightest of those
    int stops = 0;               // lifts after a hold the quickest plan needs
    int stars = 0;
    int starsReachable = 0;    // stars some win can take
    int starsNeedingWait = 0;  // of those, the ones no quickest win takes
    double difficulty = 0;     // 0 to 10, from the figures above

    // The figures as members of an object the writer has open.
    void WriteMembers(Engine::JsonWriter& json) const;
};

// Measures a timeline whose frames are `frameSeconds` long and each run one physics step, in which a
// held ball sinks `stepLength` world units a step; plain holds leave after each of the first
// `departures` frames.
StageFigures MeasureTimeline(const StageTimeline& timeline, double stepLength, double frameSeconds,
                             std::size_t departures);

// The one number the catalogue's order is checked against: a stage is harder the fewer departures a
// plain hold wins from, the tighter its tightest gate and the more stops its quickest win takes.
double DifficultyOf(double holdShare, double tightestGate, int stops);

}  // namespace Gravlo::Planning
