/*
 * Starts the game once and covers its loading with the loading screen. Run creates the singleton
 * and initialises it; LoadFirstScene shows the screen before the current scene is initialised, and
 * OnGameInitialized hides it.
 */
#include "game/architecture/GameGravlo.h"

#include "framework/LoadingScreen.h"
#include "game/architecture/SceneManagerGravlo.h"

namespace Gravlo::Architecture {

using Orvex::Core::Loadging::LoadingScreen;

void GameGravlo::Run() {
    if (!CreateSingleton()) return;
    // Subscribed before Initialize, so the event is caught even if it is raised within that call.
    OnGameInitializedEvent.Subscribe(&GameGravlo::OnGameInitialized);
    instance()->Initialize();
}

bool GameGravlo::CreateSingleton() {
    // A second Run ends here, keeping the first instance and adding no second subscription.
    if (instance()) return false;
    SetInstance(std::make_unique<GameGravlo>());
    return true;
}

void GameGravlo::OnGameInitialized() {
    OnGameInitializedEvent.Unsubscribe(&GameGravlo::OnGameInitialized);
    LoadingScreen::Hide();
}

std::unique_ptr<Orvex::Architecture::SceneManagerBase> GameGravlo::CreateSceneManager() {
    return Orvex::Architecture::SceneManagerBase::Create<SceneManagerGravlo>();
}

void GameGravlo::LoadFirstScene(Orvex::Architecture::SceneLoadedCallback callback) {
    LoadingScreen::Show();
    sceneManager()->InitializeCurrentScene(std::move(callback));
}

}  // namespace Gravlo::Architecture
