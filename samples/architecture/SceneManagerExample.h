#pragma once

#include "framework/SceneManagerBase.h"

namespace Orvex::Samples::Architecture {

// Knows the sample's one engine scene, "GameArchitectureExample", and how it is configured.
class SceneManagerExample final : public Orvex::Architecture::SceneManagerBase {
protected:
    void InitializeSceneConfigs() override;
};

}  // namespace Orvex::Samples::Architecture
