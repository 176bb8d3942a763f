#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Collider.h"
#include "engine/Math.h"
#include "game/planning/DepthSet.h"
#include "game/planning/StageTimeline.h"

namespace Gravlo::Gameplay {
class BallObject;
class SpeedBand;
class StageObject;
}  // namespace Gravlo::Gameplay

namespace Gravlo::Planning {

// Finds the quickest safe way down a stage for a ball that sinks one step along its axis in every
// physics step while the touch is held. The running game is advanced frame by frame and the set of
// distances the ball could have sunk to is carried along against the hazards as they really move,
// until that set meets the end trigger (a StageTimeline, which also measures the stage for the stage
// report). The ball is taken `margin` larger than it is, so the way found leaves a player some room.
class StagePlanner {
public:
    struct Ball {
        Engine::Vec3 start;
        Engine::Vec3 down;  // unit length
        float step = 0;     // distance per held physics step
        float radius = 0;
    };
    struct Plan {
        // For each frame run, from the first: whether that frame's physics steps move the ball.
        std::vector<bool> held;
        bool won = false;
        float deepest = 0;  // the furthest the ball could sink, won or not
    };

    StagePlanner(const Gameplay::StageObject& stage, Ball ball, float margin);
    // The live ball as the planner sees it: where it is, its down axis, its step and its size.
    static Ball BallOf(const Gameplay::BallObject& ball);

    // Runs at most `frameLimit` frames through `runFrame`, until the end can be reached, and returns
    // the quickest way there with the fewest stops. Nothing may move the ball meanwhile; the touch is
    // taken to be up when the planning starts, so the first frame cannot move.
    Plan Find(const std::function<void()>& runFrame, int frameLimit);
    // Runs exactly `frames` frames and keeps everything seen, for measuring the stage.
    StageTimeline Record(const std::function<void()>& runFrame, int frames);

    const Ball& ball() const { return ball_; }
    // How far the ball has sunk after `index` held steps: index × step, but in a speed band each
    // step is the band's factor times as long, as the ball's own step is.
    float DistanceAt(std::size_t index) const;

private:
    // The first index whose distance is at least `distance` (the count of indices when none).
    std::size_t IndexFrom(float distance) const;
    // Runs one frame and marks what the ball meets at each depth in it: the hazards with the margin
    // and the end trigger, and, when `measuring`, the hazards without the margin and the stars.
    StageTimeline::Frame Look(const std::function<void()>& runFrame, const StageTimeline& timeline,
                              bool measuring) const;
    // Marks every depth of `marks` at which the ball meets one of `shapes`.
    void MarkContacts(const std::vector<Engine::Collider::Shape>& shapes, float radius,
                      DepthSet& marks) const;
    bool Meets(const Engine::Collider::Shape& shape, std::size_t index, float radius) const;

    Ball ball_;
    float margin_;
    std::vector<Engine::Collider*> hazards_;
    std::vector<Engine::Collider*> ends_;
    std::vector<Engine::Collider*> stars_;
    std::vector<const Gameplay::SpeedBand*> bands_;
    mutable std::vector<float> distances_;  // with bands: the distance at each index, filled as asked
};

}  // namespace Gravlo::Planning
