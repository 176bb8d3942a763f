/*
 * Registers the sample's single scene configuration, handing its ownership to the scene manager
 * base.
 */
#include "SceneManagerExample.h"

#include "SceneConfigExample.h"

namespace Orvex::Samples::Architecture {

void SceneManagerExample::InitializeSceneConfigs() {
    RegisterSceneConfig(std::make_unique<SceneConfigExample>());
}

}  // namespace Orvex::Samples::Architecture
