#pragma once

#include <vector>

#include "engine/Collider.h"
#include "engine/Connection.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace Gravlo::Render {

// Where to draw things that the physics steps move, between those steps. Physics runs at 50 Hz and
// the screen at 60 or more, so drawn as they are such things would stand still on some frames. What
// the last step moved (the ball, the camera following it) is drawn on its way from where it was
// before that step to where the step put it, as far as the clock has gone towards the next step.
// What moved since the last step (pieces turned every frame, a ball put back at the start) is drawn
// where it is. Everything is tracked from the first time it is asked for; something not asked for
// in a frame is dropped at EndFrame. Only reads the scene, so the game plays the same with it.
class MotionSmoother {
public:
    MotionSmoother();
    MotionSmoother(const MotionSmoother&) = delete;
    MotionSmoother& operator=(const MotionSmoother&) = delete;

    Engine::Vec3 PositionOf(const Engine::Node& node);
    Engine::Collider::Shape ShapeOf(const Engine::Collider& collider);
    void EndFrame();

private:
    struct Track {
        Engine::Ref<const Engine::Node> node;  // a node's position, or
        Engine::Ref<const Engine::Collider> collider;
        Engine::Collider::Shape before;  // at the start of the last step
        Engine::Collider::Shape after;   // at its end
        bool stepped = false;
        bool asked = true;

        Engine::Collider::Shape Now() const;
    };

    Engine::Collider::Shape Smoothed(Track& track) const;
    Track& Find(const Engine::Node* node, const Engine::Collider* collider);
    void BeginStep();
    void EndStep();

    std::vector<Track> tracks_;
    Engine::Connection stepBegin_;
    Engine::Connection stepEnd_;
};

}  // namespace Gravlo::Render
