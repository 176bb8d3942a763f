/*
 * Builds a scene's parts from its configuration, then initialises and starts them in dependency
 * order. CreateInstances must come first, as the later steps work on what it created.
 */
#include "framework/Scene.h"

#include "framework/Coroutines.h"
#include "framework/storage/Storage.h"
#include "framework/ui/IUIController.h"

namespace Orvex::Architecture {

// The scene and both registries keep references to the same configuration, which must outlive
// them.
Scene::Scene(ISceneConfig& sceneConfig)
    : sceneConfig_(sceneConfig), repositoriesBase_(sceneConfig), interactorsBase_(sceneConfig) {}

void Scene::CreateInstances() {
    repositoriesBase_.CreateAllRepositories();
    interactorsBase_.CreateAllInteractors();
    uiController_ = sceneConfig_.CreateUIController();
}

Engine::RoutineHandle Scene::InitializeAsync() {
    return Tools::Coroutines::StartRoutine(InitializeRoutine());
}

Engine::Routine Scene::InitializeRoutine() {
    // Stored records come first because repositories read theirs through Storage while
    // initialising; interactors follow since they work on repositories.
    co_await StorageSystem::Storage::LoadAsync(*this);
    co_await repositoriesBase_.InitializeAllRepositories();
    co_await interactorsBase_.InitializeAllInteractors();
    // A scene may have no UI controller, in which case initialisation ends with the interactors.
    if (uiController_) co_await uiController_->InitializeAsync();
}

void Scene::Start() {
    repositoriesBase_.StartAllRepositories();
    interactorsBase_.StartAllInteractors();
}

void Scene::Save() {
    StorageSystem::Storage::SaveAllRepositories(*this);
}

}  // namespace Orvex::Architecture
