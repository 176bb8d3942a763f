/*
 * Handles a ball touch in two steps: the star is counted with StarsInteractor, then announced
 * through the static event. A listening StageObject hides it in response, so the count comes
 * before the hiding.
 */
#include "game/gameplay/StageStar.h"

#include "engine/Runtime.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/StarsInteractor.h"

namespace Gravlo::Gameplay {

namespace {
const bool kStageStarResetRegistered =
    (Engine::Runtime::AddResetHook([] { StageStar::OnBallTriggerEvent.Clear(); }), true);
}

void StageStar::OnBallTrigerred(BallObject& ball) {
    SendMessageStarCollected();
    OnBallTriggerEvent.Raise(ball.ballCollider.get(), *this);
}

void StageStar::SendMessageStarCollected() {
    Orvex::Architecture::Game::GetInteractor<StarsInteractor>()->AddStar(this);
}

}  // namespace Gravlo::Gameplay
