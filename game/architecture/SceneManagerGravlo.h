#pragma once

#include <memory>

#include "framework/SceneManagerBase.h"
#include "game/gameplay/SceneController.h"

namespace Gravlo::Architecture {

class SceneManagerGravlo final : public Orvex::Architecture::SceneManagerBase {
public:
    // The round flow of the main scene; null until the scene has been initialised.
    std::unique_ptr<Gameplay::SceneController> sceneController;

    void RefreshScene() {}

protected:
    void InitializeSceneConfigs() override;
    void OnSceneInitialized() override;
};

}  // namespace Gravlo::Architecture
