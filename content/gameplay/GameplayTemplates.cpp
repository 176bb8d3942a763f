/*
 * Registers two node templates, each a lambda that builds a fresh tree and passes its ownership to
 * the caller. The interactor classes supply the resource paths, which also serve as the root
 * nodes' names.
 */
#include "content/gameplay/GameplayTemplates.h"

#include "content/gameplay/GameplayTuning.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/World.h"
#include "game/gameplay/WorldInteractor.h"

namespace Gravlo::Content {

using namespace Gravlo::Gameplay;

void RegisterGameplayTemplates() {
    Engine::Resources::RegisterTemplate(InputInteractor::PATH_PREFAB_INPUT_CONTROLLER, [] {
        auto root = std::make_unique<Engine::Node>(InputInteractor::PATH_PREFAB_INPUT_CONTROLLER);
        root->AddComponent<InputController>(false);
        return root;
    });
    Engine::Resources::RegisterTemplate(WorldInteractor::PATH_PREFAB_WORLD, [] {
        auto root = std::make_unique<Engine::Node>(WorldInteractor::PATH_PREFAB_WORLD);
        auto& world = root->AddComponent<World>();
        Engine::Node& ballStart = root->AddChild("BallStartPoint");
        // These are the same constants that place the scene's own ball and camera, so both start
        // points match those first positions.
        ballStart.transform().SetLocalPosition(GameplayTuning::kBallStart);
        Engine::Node& cameraStart = root->AddChild("CameraStartPoint");
        cameraStart.transform().SetLocalPosition(GameplayTuning::kCameraStart);
        // World points at children of its own tree, so each built copy refers to its own points.
        world.ballStartPoint = &ballStart;
        world.cameraStartPoint = &cameraStart;
        return root;
    });
}

}  // namespace Gravlo::Content
