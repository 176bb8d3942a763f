/*
 * Handles the engine's start, pause, focus and quit callbacks. Where a flag asks for a save, it
 * runs before the subclass hook and the static event, so whatever those two change is not part of
 * that save. With the default flags, losing focus and quitting save, while pausing does not.
 */
#include "framework/GameManager.h"

#include "engine/Application.h"
#include "engine/Node.h"
#include "framework/Game.h"
#include "framework/Logging.h"

namespace Orvex::Architecture {

void GameManager::Start() {
    node().SetPersistent();
    Engine::Application::SetTargetFrameRate(targetFPS);
    Tools::Logging::Log("GAME LAUNCHED {0}", Engine::Application::productName());
    // Runs last, so a subclass that sets its own frame rate in this hook overrides targetFPS.
    OnGameLaunched();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        Tools::Logging::Log("GAME PAUSED");
        if (saveOnPause) Game::SaveGame();
        OnApplicationPaused();
        OnApplicationPausedEvent.Raise();
    } else {
        Tools::Logging::Log("GAME UNPAUSED");
        OnApplicationUnpaused();
        OnApplicationUnpausedEvent.Raise();
    }
}

void GameManager::OnApplicationFocus(bool focused) {
    if (focused) {
        Tools::Logging::Log("GAME FOCUSED");
        OnApplicationFocused();
        OnApplicationFocusedEvent.Raise();
    } else {
        Tools::Logging::Log("GAME UNFOCUSED");
        if (saveOnUnfocus) Game::SaveGame();
        OnApplicationUnfocused();
        OnApplicationUnfocusedEvent.Raise();
    }
}

void GameManager::OnApplicationQuit() {
    Tools::Logging::Log("GAME EXITTED");
    if (saveOnExit) Game::SaveGame();
    OnApplicationQuitted();
    OnApplicationQuitEvent.Raise();
}

}  // namespace Orvex::Architecture
