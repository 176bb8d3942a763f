#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "framework/ISceneManager.h"
#include "framework/Scene.h"

namespace Orvex::Architecture {

// Keeps the scene configurations by engine scene name and runs a scene's initialisation as a chain
// of routines, calling back when it is complete. A load asked for while one runs is refused (an error
// line, a finished handle, no callback) and the running one goes on undisturbed. A load whose chain
// fails ends there: its handle fails with the error, which names the type and the phase.
class SceneManagerBase : public ISceneManager {
public:
    using ConfigMap = std::map<std::string, std::unique_ptr<ISceneConfig>>;

    ~SceneManagerBase() override;

    IScene* sceneActual() const final { return sceneActual_.get(); }
    // Initialises the engine scene that is active now, loading nothing.
    Engine::RoutineHandle InitializeCurrentScene(SceneLoadedCallback sceneLoadedCallback) final;
    const ConfigMap& scenesConfigMap() const { return scenesConfigMap_; }
    bool isLoading() const { return isLoading_; }

    Engine::Event<ISceneConfig&> OnSceneLoadStartedEvent;
    Engine::Event<ISceneConfig&> OnSceneLoadCompletedEvent;

    // A scene manager is made through Create, so it knows all its scenes once constructed.
    template <class Manager>
    static std::unique_ptr<Manager> Create() {
        auto manager = std::make_unique<Manager>();
        static_cast<SceneManagerBase&>(*manager).InitializeSceneConfigs();
        return manager;
    }

protected:
    SceneManagerBase() = default;

    virtual void InitializeSceneConfigs() = 0;
    virtual Engine::Routine LoadSceneRoutine(ISceneConfig& config, SceneLoadedCallback sceneLoadedCallback,
                                             bool loadNewScene);
    virtual Engine::Routine InitializeSceneRoutine(ISceneConfig& config,
                                                   SceneLoadedCallback sceneLoadedCallback);
    virtual void OnSceneInitialized() {}

    Engine::RoutineHandle LoadAndInitializeScene(const std::string& sceneName,
                                                 SceneLoadedCallback sceneLoadedCallback, bool loadNewScene);
    Engine::Routine LoadSceneAsyncRoutine(ISceneConfig& config);

    // Registration used by InitializeSceneConfigs; a second one under the same name replaces the first.
    void RegisterSceneConfig(std::unique_ptr<ISceneConfig> config);

private:
    // What a refused load returns the handle of: it has ended before anyone sees it.
    static Engine::Routine RefusedLoad();

    ConfigMap scenesConfigMap_;
    std::unique_ptr<Scene> sceneActual_;
    bool isLoading_ = false;
};

}  // namespace Orvex::Architecture
