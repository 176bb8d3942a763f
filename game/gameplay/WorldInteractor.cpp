/*
 * Instantiates the world template during initialization, keeps a reference to its World component
 * and lets one frame pass before the routine ends.
 */
#include "game/gameplay/WorldInteractor.h"

#include "engine/Resources.h"
#include "game/gameplay/World.h"

namespace Gravlo::Gameplay {

Engine::Routine WorldInteractor::InitializeRoutine() {
    CreateWorld();
    co_await Engine::NextFrame{};
}

void WorldInteractor::CreateWorld() {
    world_ = &Engine::Resources::InstantiateAs<World>(PATH_PREFAB_WORLD);
    Engine::Resources::UnloadUnusedAssets();
}

}  // namespace Gravlo::Gameplay
