/*
 * Registers the main scene's config and, once that scene is initialised, builds the controller
 * that runs its rounds. The interactors are looked up at that point and handed over as plain
 * pointers, so they must outlive the controller.
 */
#include "game/architecture/SceneManagerGravlo.h"

#include "game/architecture/SceneConfigGravlo.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/WorldInteractor.h"

namespace Gravlo::Architecture {

void SceneManagerGravlo::InitializeSceneConfigs() {
    RegisterSceneConfig(std::make_unique<SceneConfigGravlo>());
}

void SceneManagerGravlo::OnSceneInitialized() {
    using Orvex::Architecture::Game;
    auto* stageInteractor = Game::GetInteractor<Gameplay::StageInteractor>();
    auto* inputInteractor = Game::GetInteractor<Gameplay::InputInteractor>();
    auto* worldInteractor = Game::GetInteractor<Gameplay::WorldInteractor>();
    Orvex::UI::IUIController* uiController = sceneActual()->uiController();
    // The constructor reads the input controller from inputInteractor, so InputInteractor must
    // have initialised by now.
    sceneController = std::make_unique<Gameplay::SceneController>(stageInteractor, inputInteractor,
                                                                  worldInteractor, uiController);
    // Stage results reach the controller only after this call.
    sceneController->SubscribeOnEvents();
}

}  // namespace Gravlo::Architecture
