/*
 * Builds a stage from its template, records it through a StagePlanner at one physics step a frame,
 * takes it out of the scene again and hands the timeline to MeasureTimeline.
 */
#include "game/planning/StageMeasure.h"

#include <cmath>
#include <stdexcept>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::Planning {

StageFigures MeasureStage(const Engine::Template& stage, StagePlanner::Ball ball,
                          const MeasureSettings& settings) {
    const float step = Engine::Time::fixedDeltaTime();
    Engine::Node& root = Engine::Instantiate(stage);
    const auto* stageObject = root.GetComponent<Gameplay::StageObject>();
    if (!stageObject) {
        Engine::Runtime::Destroy(root);
        Engine::Runtime::FlushDestroyed();
        throw std::runtime_error("Stage template " + root.name() + " has no StageObject on its root");
    }
    StagePlanner planner(*stageObject, ball, settings.margin);
    // One physics step per frame, so a frame of the timeline is a step of the ball.
    const StageTimeline timeline =
        planner.Record([step] { Engine::Runtime::Tick(step); },
                       static_cast<int>(std::lround(settings.recordSeconds / step)));
    // The planner holds pointers to the stage's colliders, so recording must be over by now;
    // below, only its copy of the ball is read.
    Engine::Runtime::Destroy(root);
    Engine::Runtime::Tick(step);
    // Rounded, since the quotient can land just off a whole number: 10 s in steps of 0.02 s are
    // 500 departures.
    return MeasureTimeline(timeline, planner.ball().step, step,
                           static_cast<std::size_t>(std::lround(settings.departureSeconds / step)));
}

}  // namespace Gravlo::Planning
