/*
 * Starts the game when the framework reports the launch, and passes a refresh request on to the
 * scene manager.
 */
#include "game/architecture/GameManagerGravlo.h"

#include "game/architecture/GameGravlo.h"
#include "game/architecture/SceneManagerGravlo.h"

namespace Gravlo::Architecture {

void GameManagerGravlo::OnGameLaunched() {
    GameGravlo::Run();
}

void GameManagerGravlo::Refresh() {
    Orvex::Architecture::Game::GetSceneManager<SceneManagerGravlo>()->RefreshScene();
}

}  // namespace Gravlo::Architecture
