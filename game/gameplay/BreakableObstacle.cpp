/*
 * Handles the ball's touch on a breakable piece: vibration and shards first, then the piece hands
 * itself to the current stage.
 */
#include "game/gameplay/BreakableObstacle.h"

#include "app/Vibro.h"
#include "framework/Game.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::Gameplay {

void BreakableObstacle::OnBallTrigerred(BallObject&) {
    DeactivateWithFx();
    SendMessageObstacleBreaked();
}

void BreakableObstacle::DeactivateWithFx() {
    App::Vibro::Play();
    SwitchToFx();
}

void BreakableObstacle::SendMessageObstacleBreaked() {
    // With no current stage the piece still shatters, but is recorded nowhere.
    if (StageObject* stage = Orvex::Architecture::Game::GetInteractor<StageInteractor>()->currentStage.get())
        stage->AddBreakableObstacleToMap(*this);
}

}  // namespace Gravlo::Gameplay
