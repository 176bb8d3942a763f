/*
 * Keeps scene configurations by name and runs one load at a time. A load optionally brings in the
 * engine scene, then replaces sceneActual_, creates, initialises and starts its objects, and
 * finally announces completion. isLoading_ guards that whole path, and both success and failure
 * clear it.
 */
#include "framework/SceneManagerBase.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "framework/Coroutines.h"
#include "framework/Errors.h"

namespace Orvex::Architecture {

SceneManagerBase::~SceneManagerBase() = default;

// A second configuration under the same name destroys the first, and a Scene keeps only a
// reference to its configuration, so a name in use by the current scene must not be registered
// again.
void SceneManagerBase::RegisterSceneConfig(std::unique_ptr<ISceneConfig> config) {
    const std::string name = config->sceneName();
    scenesConfigMap_[name] = std::move(config);
}

Engine::RoutineHandle SceneManagerBase::InitializeCurrentScene(SceneLoadedCallback sceneLoadedCallback) {
    return LoadAndInitializeScene(Engine::Scene::Active().name(), std::move(sceneLoadedCallback), false);
}

// An unknown name throws straight to the caller, before any routine starts.
Engine::RoutineHandle SceneManagerBase::LoadAndInitializeScene(const std::string& sceneName,
                                                               SceneLoadedCallback sceneLoadedCallback,
                                                               bool loadNewScene) {
    const auto it = scenesConfigMap_.find(sceneName);
    if (it == scenesConfigMap_.end() || !it->second)
        throw NullReferenceError(
            "There is no scene (" + sceneName +
            ") in the scenes list. The name is wrong or you forget to add it o the list.");
    // A second load would replace the scene whose routines are still running on it.
    if (isLoading_) {
        Engine::Log::Error("You cannot load scene while another process is running");
        // The caller still gets a handle to await, but nothing is loaded and sceneLoadedCallback
        // is never called.
        return Tools::Coroutines::StartRoutine(RefusedLoad());
    }
    return Tools::Coroutines::StartRoutine(
        LoadSceneRoutine(*it->second, std::move(sceneLoadedCallback), loadNewScene));
}

Engine::Routine SceneManagerBase::LoadSceneRoutine(ISceneConfig& config,
                                                   SceneLoadedCallback sceneLoadedCallback,
                                                   bool loadNewScene) {
    isLoading_ = true;
    OnSceneLoadStartedEvent.Raise(config);
    // A failed step ends the load: no completion, no callback, the error goes on to whoever awaits
    // this routine (or to the error log), and a later load is not refused because of it.
    try {
        if (loadNewScene) co_await Tools::Coroutines::StartRoutine(LoadSceneAsyncRoutine(config));
        co_await Tools::Coroutines::StartRoutine(InitializeSceneRoutine(config, sceneLoadedCallback));
    } catch (...) {
        isLoading_ = false;
        throw;
    }
    // Cleared before the event and the callback, so either of them may begin the next load.
    isLoading_ = false;
    OnSceneLoadCompletedEvent.Raise(config);
    if (sceneLoadedCallback) sceneLoadedCallback(config);
}

Engine::Routine SceneManagerBase::RefusedLoad() {
    co_return;
}

Engine::Routine SceneManagerBase::LoadSceneAsyncRoutine(ISceneConfig& config) {
    constexpr float kProgressDivider = 0.9f;
    const auto operation = Engine::SceneLoader::LoadAsync(config.sceneName());
    // Activation is held back until progress reaches the divider: at 0.45 the quotient is 0.5 and
    // the loop waits another frame, at 0.9 it is 1 and the loop ends.
    operation->allowSceneActivation = false;
    while (operation->progress() / kProgressDivider < 1.0f) co_await Engine::NextFrame{};
    operation->allowSceneActivation = true;
}

Engine::Routine SceneManagerBase::InitializeSceneRoutine(ISceneConfig& config, SceneLoadedCallback) {
    // sceneActual_ holds the new scene before its objects exist, so a later step that throws
    // leaves it on the unfinished scene.
    sceneActual_ = std::make_unique<Scene>(config);
    sceneActual_->CreateInstances();
    co_await sceneActual_->InitializeAsync();
    sceneActual_->Start();
    // isLoading_ is still true here, so a load requested from this hook is refused.
    OnSceneInitialized();
}

}  // namespace Orvex::Architecture
