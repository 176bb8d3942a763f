#pragma once

#include "framework/SceneManagerBase.h"

namespace Gravlo::Architecture {

class SceneManagerGravlo final : public Orvex::Architecture::SceneManagerBase {
public:
    void RefreshScene() {}

protected:
    void InitializeSceneConfigs() override;
    void OnSceneInitialized() override;
};

}  // namespace Gravlo::Architecture
