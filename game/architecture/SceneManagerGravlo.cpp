#include "game/architecture/SceneManagerGravlo.h"

#include "game/architecture/SceneConfigGravlo.h"

namespace Gravlo::Architecture {

void SceneManagerGravlo::InitializeSceneConfigs() { RegisterSceneConfig(std::make_unique<SceneConfigGravlo>()); }

void SceneManagerGravlo::OnSceneInitialized() {}

}  // namespace Gravlo::Architecture
