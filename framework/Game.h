#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/ResetHook.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"
#include "framework/Errors.h"
#include "framework/ISceneConfig.h"
#include "framework/ISceneManager.h"
#include "framework/SceneManagerBase.h"
#include "framework/State.h"

namespace Orvex::Architecture {

// The static game root: one game object per process, the scene manager, typed access to the current
// scene's repositories and interactors, saving, and the one game-initialised announcement.
class Game {
public:
    virtual ~Game() = default;

    static State state() { return state_; }
    static ISceneManager* sceneManager() { return sceneManager_.get(); }
    static inline Engine::StaticEvent<> OnGameInitializedEvent;

    void Initialize();

    // The current scene's; a null-reference error before the game has one.
    template <class T>
    static T* GetRepository() {
        return CurrentScene<T>("GetRepository").template GetRepository<T>();
    }
    template <class T>
    static T* GetInteractor() {
        return CurrentScene<T>("GetInteractor").template GetInteractor<T>();
    }
    template <class T>
    static std::vector<T*> GetInteractors() {
        return CurrentScene<T>("GetInteractors").template GetInteractors<T>();
    }
    // The scene manager as a T; null without one; an invalid-cast error when it is not a T.
    template <class T>
    static T* GetSceneManager() {
        if (!sceneManager_) return nullptr;
        if (T* manager = dynamic_cast<T*>(sceneManager_.get())) return manager;
        const ISceneManager& actual = *sceneManager_;
        throw InvalidCastError("Unable to cast object of type '" + Engine::TypeName(typeid(actual)) +
                               "' to type '" + Engine::TypeName<T>() + "'.");
    }
    static void SaveGame();

protected:
    Game();
    static Game* instance() { return instance_.get(); }
    static void SetInstance(std::unique_ptr<Game> game) { instance_ = std::move(game); }

    virtual std::unique_ptr<SceneManagerBase> CreateSceneManager() = 0;
    virtual void LoadFirstScene(SceneLoadedCallback callback) = 0;

private:
    template <class T>
    static IScene& CurrentScene(const char* lookup) {
        if (IScene* scene = sceneManager_ ? sceneManager_->sceneActual() : nullptr) return *scene;
        ThrowNoScene(lookup, Engine::TypeName<T>());
    }
    [[noreturn]] static void ThrowNoScene(const char* lookup, const std::string& type);
    void OnSceneLoadCompleted(ISceneConfig& config);
    static void ResetStatics();

    static inline std::unique_ptr<Game> instance_;
    static inline State state_ = State::NotInitialized;
    static inline std::unique_ptr<ISceneManager> sceneManager_;
    static inline const Engine::ResetHook resetHook_{&Game::ResetStatics};
};

}  // namespace Orvex::Architecture
