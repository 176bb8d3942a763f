/*
 * Reports a touch through its own static event, passing the ball's collider; a listening
 * StageObject turns that into a loss.
 */
#include "game/gameplay/StageObstacle.h"

#include "engine/Runtime.h"
#include "game/gameplay/BallObject.h"

namespace Gravlo::Gameplay {

namespace {
const bool kStageObstacleResetRegistered =
    (Engine::Runtime::AddResetHook([] { StageObstacle::OnBallTriggerEvent.Clear(); }), true);
}

void StageObstacle::OnBallTrigerred(BallObject& ball) {
    OnBallTriggerEvent.Raise(ball.ballCollider.get(), *this);
}

}  // namespace Gravlo::Gameplay
