#include "game/gameplay/StageStar.h"

#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/StarsInteractor.h"

namespace Gravlo::Gameplay {

void StageStar::OnBallTrigerred(BallObject& ball) {
    SendMessageStarCollected();
    OnBallTriggerEvent.Raise(ball.ballCollider.get(), *this);
}

void StageStar::SendMessageStarCollected() {
    Orvex::Architecture::Game::GetInteractor<StarsInteractor>()->AddStar(this);
}

}  // namespace Gravlo::Gameplay
