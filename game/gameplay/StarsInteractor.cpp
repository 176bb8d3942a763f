#include "game/gameplay/StarsInteractor.h"

#include "game/architecture/SceneManagerGravlo.h"
#include "game/gameplay/SceneController.h"

namespace Gravlo::Gameplay {

using Orvex::Architecture::Game;

StarsInteractor::~StarsInteractor() {
    Game::OnGameInitializedEvent.Unsubscribe(this, &StarsInteractor::OnGameInitialized);
}

void StarsInteractor::OnCreate() {
    Game::OnGameInitializedEvent.Subscribe(this, &StarsInteractor::OnGameInitialized);
}

void StarsInteractor::AddStar(StageStar* star) {
    ++starsCollected;
    OnStarCollectedEvent.Raise(star);
    OnStarCountChangedEvent.Raise();
}

void StarsInteractor::Reset() {
    starsCollected = 0;
    OnStarCountChangedEvent.Raise();
}

void StarsInteractor::OnGameInitialized() {
    Game::OnGameInitializedEvent.Unsubscribe(this, &StarsInteractor::OnGameInitialized);
    sceneController = Game::GetSceneManager<Architecture::SceneManagerGravlo>()->sceneController.get();
    sceneController->OnSceneUpdatedEvent.Subscribe(this, &StarsInteractor::OnSceneUpdated);
}

void StarsInteractor::OnSceneUpdated() {
    Reset();
}

}  // namespace Gravlo::Gameplay
