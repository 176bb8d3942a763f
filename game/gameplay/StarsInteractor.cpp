/*
 * Keeps the star count of the running attempt: AddStar raises it and a scene update sets it back
 * to 0. The reset is wired in two steps, since the scene controller is looked up only once the
 * game reports that it is initialized.
 */
#include "game/gameplay/StarsInteractor.h"

#include "game/architecture/SceneManagerGravlo.h"
#include "game/gameplay/SceneController.h"

namespace Gravlo::Gameplay {

using Orvex::Architecture::Game;

void StarsInteractor::OnCreate() {
    gameInitialized_ = Game::OnGameInitializedEvent.Connect(this, &StarsInteractor::OnGameInitialized);
}

void StarsInteractor::AddStar(StageStar* star) {
    // Counted before either event is raised, so a listener that reads starsCollected finds the new
    // star included.
    ++starsCollected;
    OnStarCollectedEvent.Raise(star);
    OnStarCountChangedEvent.Raise();
}

void StarsInteractor::Reset() {
    starsCollected = 0;
    OnStarCountChangedEvent.Raise();
}

void StarsInteractor::OnGameInitialized() {
    gameInitialized_.Disconnect();
    sceneController = Game::GetSceneManager<Architecture::SceneManagerGravlo>()->sceneController.get();
    sceneUpdated_ = sceneController->OnSceneUpdatedEvent.Connect(this, &StarsInteractor::OnSceneUpdated);
}

void StarsInteractor::OnSceneUpdated() {
    Reset();
}

}  // namespace Gravlo::Gameplay
