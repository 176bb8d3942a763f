/*
 * Registers, under the main scene's name, a lambda that fills whatever scene it is handed with the
 * fixed root nodes.
 */
#include "content/MainScene.h"

#include "content/gameplay/GameplaySceneNodes.h"
#include "content/stages/StageCatalogue.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "game/architecture/GameManagerGravlo.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "services/analytics/MyGameAnalytics.h"

namespace Gravlo::Content {

void RegisterMainScene() {
    Engine::SceneLoader::Register(Architecture::SceneConfigGravlo::kSceneName, [](Engine::Scene& scene) {
        scene.CreateRoot("[GAME MANAGER]").AddComponent<Architecture::GameManagerGravlo>();
        AddGameplaySceneNodes(scene);
        // Has to follow AddGameplaySceneNodes: it searches the scene for a BallObject and wires
        // the manager to it only if one is found.
        AddStageManager(scene);
        scene.CreateRoot("[ANALYTICS]").AddComponent<Orvex::AnalyticsService::MyGameAnalytics>();
    });
}

}  // namespace Gravlo::Content
