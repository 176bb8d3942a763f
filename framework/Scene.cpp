/*
 * Builds one scene in two stages and then starts it. CreateInstances must come first, because
 * InitializeAsync and Start work on the registries and the controller it fills in. Errors from
 * creation, record loading and the controller are rethrown as StartupError with the type and step
 * that failed.
 */
#include "framework/Scene.h"

#include <string>
#include <typeinfo>

#include "engine/TypeName.h"
#include "framework/Coroutines.h"
#include "framework/Errors.h"
#include "framework/storage/Storage.h"
#include "framework/ui/IUIController.h"

namespace Orvex::Architecture {

Scene::Scene(ISceneConfig& sceneConfig)
    : sceneConfig_(sceneConfig), repositoriesBase_(sceneConfig), interactorsBase_(sceneConfig) {}

void Scene::CreateInstances() {
    // The configuration makes the objects, so it is what a failure names.
    const auto creating = [this](const char* what, const auto& create) {
        try {
            create();
        } catch (...) {
            throw StartupError(Engine::TypeName(typeid(sceneConfig_)), what, CurrentErrorMessage());
        }
    };
    // Repositories are registered before any interactor is constructed, so the interactors'
    // creation code can already find them.
    creating("creating the repositories", [this] { repositoriesBase_.CreateAllRepositories(); });
    creating("creating the interactors", [this] { interactorsBase_.CreateAllInteractors(); });
    creating("creating the UI controller", [this] { uiController_ = sceneConfig_.CreateUIController(); });
}

Engine::RoutineHandle Scene::InitializeAsync() {
    return Tools::Coroutines::StartRoutine(InitializeRoutine());
}

// Repositories and interactors name themselves in their failures; the two other steps are named here.
Engine::Routine Scene::InitializeRoutine() {
    // Records load first because repositories read them through GetStoredEntity; a failure here
    // ends the chain before any repository initialises.
    try {
        co_await StorageSystem::Storage::LoadAsync(*this);
    } catch (...) {
        throw StartupError(Engine::TypeName<StorageSystem::Storage>(), "loading the saved records",
                           CurrentErrorMessage());
    }
    co_await repositoriesBase_.InitializeAllRepositories();
    co_await interactorsBase_.InitializeAllInteractors();
    // A null controller is allowed: the scene then counts as initialised without a UI.
    if (!uiController_) co_return;
    // Taken before the await, so the error path needs no access to the controller.
    const std::string controllerType = Engine::TypeName(typeid(*uiController_));
    try {
        co_await uiController_->InitializeAsync();
    } catch (...) {
        throw StartupError(controllerType, "initialising", CurrentErrorMessage());
    }
}

void Scene::Start() {
    repositoriesBase_.StartAllRepositories();
    interactorsBase_.StartAllInteractors();
}

void Scene::Save() {
    StorageSystem::Storage::SaveAllRepositories(*this);
}

}  // namespace Orvex::Architecture
