/*
 * Starts the sample's game and keeps the loading screen up from the first scene's load until the
 * game reports that it is initialised.
 */
#include "GameExample.h"

#include "SceneManagerExample.h"
#include "framework/LoadingScreen.h"

namespace Orvex::Samples::Architecture {

using Orvex::Core::Loadging::LoadingScreen;

void GameExample::Run() {
    if (instance()) return;
    SetInstance(std::make_unique<GameExample>());
    // Subscribed before Initialize, so the event cannot fire unheard.
    OnGameInitializedEvent.Subscribe(&GameExample::OnGameInitialized);
    instance()->Initialize();
}

void GameExample::OnGameInitialized() {
    // The handler removes itself, so it runs for one initialisation only.
    OnGameInitializedEvent.Unsubscribe(&GameExample::OnGameInitialized);
    LoadingScreen::Hide();
}

std::unique_ptr<Orvex::Architecture::SceneManagerBase> GameExample::CreateSceneManager() {
    return Orvex::Architecture::SceneManagerBase::Create<SceneManagerExample>();
}

void GameExample::LoadFirstScene(Orvex::Architecture::SceneLoadedCallback callback) {
    LoadingScreen::Show();
    sceneManager()->InitializeCurrentScene(std::move(callback));
}

}  // namespace Orvex::Samples::Architecture
