/*
 * Handles the ball collecting a star: the linked piece opens, then the interactor counts the star,
 * then the star's own event goes out. Showing the star again closes the piece through the same
 * SetOpened.
 */
#include "game/gameplay/StageStar.h"

#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/Rotator.h"
#include "game/gameplay/StarsInteractor.h"

namespace Gravlo::Gameplay {

void StageStar::OnBallTrigerred(BallObject& ball) {
    SetOpened(true);
    SendMessageStarCollected();
    OnBallTriggerEvent.Raise(ball.ballCollider.get(), *this);
}

void StageStar::SendMessageStarCollected() {
    Orvex::Architecture::Game::GetInteractor<StarsInteractor>()->AddStar(this);
}

}  // namespace Gravlo::Gameplay

namespace Gravlo::Gameplay {

void StageStar::SetOpened(bool opened) {
    Engine::Node* target = opens.get();
    if (!target) return;
    // A target with a Rotator only has that component switched, so its node stays active.
    if (auto* rotor = target->GetComponent<Rotator>())
        rotor->SetEnabled(!opened);
    else
        target->SetActive(!opened);
}

}  // namespace Gravlo::Gameplay
