/*
 * Checks that refreshing a game manager component before any launch throws a NullReferenceError
 * whose message names the method, the scene manager type it asked for and the reason.
 */
#include "game/architecture/GameManagerGravlo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TypeName.h"
#include "framework/Errors.h"
#include "game/architecture/SceneManagerGravlo.h"

namespace {

// The component exists before its first frame, so the game it launches does not yet.
TEST(GameManagerGravloRefresh, BeforeLaunchFailsNamingTheSceneManagerItNeeds) {
    auto& manager = Engine::Scene::Active()
                        .CreateRoot("[GAME MANAGER]")
                        .AddComponent<Gravlo::Architecture::GameManagerGravlo>();
    try {
        manager.Refresh();
        // Reached only when Refresh returns normally: without it, a Refresh that no longer threw
        // would let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const Orvex::NullReferenceError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "GameManagerGravlo.Refresh: Game.GetSceneManager<" +
                      Engine::TypeName<Gravlo::Architecture::SceneManagerGravlo>() +
                      "> has no scene manager yet (the game is not launched)");
    }
}

}  // namespace
