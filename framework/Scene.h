#pragma once

#include "framework/IScene.h"
#include "framework/ISceneConfig.h"

namespace Orvex::Architecture {

// One scene's repositories, interactors and UI controller, and the chain that brings them up.
class Scene final : public IScene {
public:
    explicit Scene(ISceneConfig& sceneConfig);

    ISceneConfig& sceneConfig() const { return sceneConfig_; }
    RepositoriesBase& repositoriesBase() override { return repositoriesBase_; }
    InteractorsBase& interactorsBase() override { return interactorsBase_; }
    UI::IUIController* uiController() const override { return uiController_; }

    void CreateInstances() override;
    // Record load, repositories, interactors, UI controller — each waits for the one before.
    Engine::RoutineHandle InitializeAsync() override;
    void Start() override;
    void Save() override;

private:
    Engine::Routine InitializeRoutine();

    ISceneConfig& sceneConfig_;
    RepositoriesBase repositoriesBase_;
    InteractorsBase interactorsBase_;
    UI::IUIController* uiController_ = nullptr;
};

}  // namespace Orvex::Architecture
