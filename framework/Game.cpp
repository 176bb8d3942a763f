/*
 * Starts the game in two steps: Initialize creates the scene manager and requests the first scene,
 * then the load's completion callback marks the game initialised and notifies listeners.
 */
#include "framework/Game.h"

#include "framework/Logging.h"
#include "framework/SaveRetry.h"

namespace Orvex::Architecture {

Game::Game() {
    state_ = State::NotInitialized;
}

void Game::ResetStatics() {
    // The manager goes before the instance, because the load callback given out in Initialize
    // captures a raw this.
    sceneManager_.reset();
    instance_.reset();
    state_ = State::NotInitialized;
}

void Game::Initialize() {
    Tools::Logging::Log("GAME START INITIALIZING");
    state_ = State::Initializing;
    SaveRetry::Watch();
    sceneManager_ = CreateSceneManager();
    // Through this reference typeid yields the concrete manager's type, not the interface's.
    const ISceneManager& created = *sceneManager_;
    Tools::Logging::Log("GAME: Scene manager created: {0}", Engine::ShortTypeName(typeid(created)));
    LoadFirstScene([this](ISceneConfig& config) { OnSceneLoadCompleted(config); });
}

void Game::ThrowNoScene(const char* lookup, const std::string& type) {
    throw NullReferenceError(
        std::string("Game.") + lookup + "<" + type + ">: there is no current scene yet (" +
        (sceneManager_ ? "the scene manager has not created one" : "the game is not launched") + ")");
}

void Game::OnSceneLoadCompleted(ISceneConfig&) {
    // Set before the event is raised, so listeners already see Initialized.
    state_ = State::Initialized;
    OnGameInitializedEvent.Raise();
    Tools::Logging::Log("GAME FULLY INITIALIZED");
}

// The request is logged even when no scene exists and nothing is saved.
void Game::SaveGame() {
    Tools::Logging::Log("GAME SAVE INSTANTLY");
    // Nothing to save before a scene exists (a notification can arrive that early).
    if (sceneManager_ && sceneManager_->sceneActual()) sceneManager_->sceneActual()->Save();
}

}  // namespace Orvex::Architecture
