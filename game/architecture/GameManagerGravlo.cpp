/*
 * Starts the game when the launch callback arrives, and passes a refresh request on to the scene
 * manager, which must exist by then.
 */
#include "game/architecture/GameManagerGravlo.h"

#include "engine/TypeName.h"
#include "framework/Errors.h"
#include "framework/Game.h"
#include "game/architecture/GameGravlo.h"
#include "game/architecture/SceneManagerGravlo.h"

namespace Gravlo::Architecture {

void GameManagerGravlo::OnGameLaunched() {
    GameGravlo::Run();
}

void GameManagerGravlo::Refresh() {
    SceneManagerGravlo* manager = Orvex::Architecture::Game::GetSceneManager<SceneManagerGravlo>();
    // The call below goes through this pointer, so a missing manager becomes an error naming its
    // type.
    if (!manager)
        throw Orvex::NullReferenceError("GameManagerGravlo.Refresh: Game.GetSceneManager<" +
                                        Engine::TypeName<SceneManagerGravlo>() +
                                        "> has no scene manager yet (the game is not launched)");
    manager->RefreshScene();
}

}  // namespace Gravlo::Architecture
