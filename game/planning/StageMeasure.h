#pragma once

#include "game/planning/StageFigures.h"
#include "game/planning/StagePlanner.h"

namespace Engine {
class Template;
}

namespace Gravlo::Planning {

// How a stage is measured: the stage report's figures and the daily stage's check use the same.
struct MeasureSettings {
    float margin = 0.15f;          // room a good player is left around the ball, as autoplay
    double recordSeconds = 70;     // how long the stage is run
    double departureSeconds = 10;  // plain holds leave at every physics step of this span
};

// Builds the stage into the engine's scene, runs its real pieces one physics step a frame through
// StagePlanner, and removes it again. It ticks the engine, so it runs before a game's scene is
// loaded (or with none): whatever else is in the scene would be run along.
StageFigures MeasureStage(const Engine::Template& stage, StagePlanner::Ball ball,
                          const MeasureSettings& settings = {});

}  // namespace Gravlo::Planning
