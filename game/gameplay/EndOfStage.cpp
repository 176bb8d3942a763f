/*
 * Passes the ball's touch on as a static event, with the ball's collider.
 */
#include "game/gameplay/EndOfStage.h"

#include "game/gameplay/BallObject.h"

namespace Gravlo::Gameplay {

void EndOfStage::OnBallTrigerred(BallObject& ball) {
    OnBallTriggerEvent.Raise(ball.ballCollider.get(), *this);
}

}  // namespace Gravlo::Gameplay
