/*
 * Turns the ball's touch into a class-wide event carrying the ball's collider and this piece.
 */
#include "game/gameplay/EndOfStage.h"

#include "engine/Runtime.h"
#include "game/gameplay/BallObject.h"

namespace Gravlo::Gameplay {

namespace {
// The event is static, so its listeners would outlast a runtime reset unless cleared here.
const bool kEndOfStageResetRegistered =
    (Engine::Runtime::AddResetHook([] { EndOfStage::OnBallTriggerEvent.Clear(); }), true);
}

void EndOfStage::OnBallTrigerred(BallObject& ball) {
    OnBallTriggerEvent.Raise(ball.ballCollider.get(), *this);
}

}  // namespace Gravlo::Gameplay
