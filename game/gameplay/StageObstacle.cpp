/*
 * Turns the ball's touch into this class's own event, passing the ball's collider.
 */
#include "game/gameplay/StageObstacle.h"

#include "game/gameplay/BallObject.h"

namespace Gravlo::Gameplay {

void StageObstacle::OnBallTrigerred(BallObject& ball) {
    OnBallTriggerEvent.Raise(ball.ballCollider.get(), *this);
}

}  // namespace Gravlo::Gameplay
