/*
 * Starts the game's main scene as a whole and checks the state it reaches. The fixture registers
 * the content, redirects the log and loads the scene; the tests then tick the runtime until the
 * game reports that it is initialised and inspect the managers, the loading screen and the order
 * of events. A separate test calls the game manager before anything has been launched, to check
 * the error it gives.
 */
#include "game/architecture/GameGravlo.h"

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/TypeName.h"
#include "framework/Errors.h"
#include "framework/LoadingScreen.h"
#include "framework/LoadingScreenVisualDefault.h"
#include "framework/Logging.h"
#include "game/architecture/GameManagerGravlo.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/architecture/SceneManagerGravlo.h"

using namespace Orvex::Architecture;
using Orvex::Core::Loadging::LoadingScreenVisualDefault;

namespace {

class MainSceneStartup : public ::testing::Test {
protected:
    void SetUp() override {
        Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
        // Installed before the scene is loaded so that no line logged during startup is missed.
        Orvex::Tools::Logging::SetSink([this](const std::string& text) { log.push_back(text); });
        Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
    }
    // Returns the number of the frame, counted from 1, in which the game became initialised, or -1
    // if it did not within the limit. The default of 60 ticks at 1/60 gives it one second of game
    // time.
    int RunUntilInitialized(int frameLimit = 60) {
        for (int frame = 1; frame <= frameLimit; ++frame) {
            Engine::Runtime::Tick(1.0f / 60);
            if (Game::state() == State::Initialized) return frame;
        }
        return -1;
    }
    std::vector<std::string> log;
};

TEST_F(MainSceneStartup, ReachesInitializedWithTheLoadingScreenHiddenAndTheEventRaisedOnce) {
    int raised = 0;
    bool roundFlowReady = false;
    // Subscribed after the load but before the first tick, since the event is raised while the
    // frames run.
    Game::OnGameInitializedEvent.Subscribe([&] {
        ++raised;
        // Leaves a marker among the log lines, so that the moment the event was heard can be
        // compared with the game's own messages.
        log.push_back("subscriber");
        auto* manager = dynamic_cast<Gravlo::Architecture::SceneManagerGravlo*>(Game::sceneManager());
        roundFlowReady = manager && manager->sceneController;
    });
    EXPECT_GT(RunUntilInitialized(), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(roundFlowReady);  // the round flow exists before anyone hears the game is ready
    Engine::Node* cover = Engine::Scene::Active().FindRoot("[LOADING_SCREEN]");
    ASSERT_NE(cover, nullptr);
    auto* visual = cover->GetComponent<LoadingScreenVisualDefault>();
    ASSERT_NE(visual, nullptr);
    EXPECT_FALSE(visual->isActive());
    const auto subscriber = std::find(log.begin(), log.end(), "subscriber");
    const auto fully = std::find(log.begin(), log.end(), "GAME FULLY INITIALIZED");
    // If the marker is missing, `subscriber` is the end of the log and this fails. If the game's
    // message is missing, this alone would pass, which is why `fully` is checked against the end
    // as well.
    EXPECT_LT(subscriber, fully);
    EXPECT_NE(fully, log.end());
}

TEST_F(MainSceneStartup, GameManagerPersistsAndSetsTheFrameRate) {
    RunUntilInitialized();
    auto* manager = Engine::Scene::Active().FindFirst<Gravlo::Architecture::GameManagerGravlo>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->node().persistent());
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    // Once the game is running the same call succeeds; the test below covers it before launch.
    EXPECT_NO_THROW(manager->Refresh());
}

// The component exists before its first frame, so the game it launches does not yet.
TEST(GameManagerGravloRefresh, BeforeLaunchFailsNamingTheSceneManagerItNeeds) {
    auto& manager = Engine::Scene::Active()
                        .CreateRoot("[GAME MANAGER]")
                        .AddComponent<Gravlo::Architecture::GameManagerGravlo>();
    try {
        manager.Refresh();
        ADD_FAILURE() << "no error";
    } catch (const Orvex::NullReferenceError& error) {
        // The whole text is compared, so both the calling method and the scene manager type it
        // lacks have to be named.
        EXPECT_EQ(std::string(error.what()),
                  "GameManagerGravlo.Refresh: Game.GetSceneManager<" +
                      Engine::TypeName<Gravlo::Architecture::SceneManagerGravlo>() +
                      "> has no scene manager yet (the game is not launched)");
    }
}

}  // namespace
