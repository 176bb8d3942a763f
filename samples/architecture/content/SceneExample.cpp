/*
 * Registers, under the configured scene name, a function that fills the scene it is given with two
 * root nodes. The event system's node is complete before the game manager is added, so it already
 * exists when that component arrives.
 */
#include "content/SceneExample.h"

#include "GameManagerExample.h"
#include "SceneConfigExample.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/EventSystemController.h"

namespace Orvex::Samples::Architecture::Content::SceneExample {

void Register() {
    Engine::SceneLoader::Register(SceneConfigExample::kSceneName, [](Engine::Scene& scene) {
        Engine::Node& eventSystem = scene.CreateRoot("[EVENT SYSTEM]");
        eventSystem.AddComponent<Engine::UI::EventSystem>();
        eventSystem.AddComponent<Orvex::UI::EventSystemController>();
        scene.CreateRoot("[GAME MANAGER]").AddComponent<GameManagerExample>();
    });
}

}  // namespace Orvex::Samples::Architecture::Content::SceneExample
