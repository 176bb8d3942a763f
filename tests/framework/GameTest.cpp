/*
 * Checks how a game comes up, from the launch to the announcement that it is initialised, and how
 * it then answers pause, focus and quit. The test objects, the log sink and the event subscribers
 * write to one shared trace, which stamps each line with its frame, so order and timing are
 * compared together. A test loads the scene, sets its hooks or switches, and then ticks until the
 * game reports that it is initialised. Nothing of the game starts before the first tick, which is
 * what leaves room for that arranging.
 */
#include "framework/Game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"
#include "framework/Logging.h"
#include "support/framework/TestGame.h"

using namespace Orvex::Architecture;
using namespace Testing;

namespace {

class GameStartup : public ::testing::Test {
protected:
    // The log sink writes into the same trace as the recording objects, so one list shows how log
    // lines and callbacks interleave.
    void SetUp() override {
        ResetRecording();
        Engine::Application::SetProductName("Test Game");
        Orvex::Tools::Logging::SetSink([](const std::string& text) { Trace::Add("log " + text); });
    }
    void TearDown() override { ResetRecording(); }

    // Ticks until the game is initialised, 20 frames at most unless the caller gives another
    // limit. A failed ASSERT here leaves only this helper, so the calling test goes on to its own
    // checks.
    void RunUntilInitialized(int frameLimit = 20) {
        for (int i = 0; i < frameLimit && Game::state() != State::Initialized; ++i)
            Engine::Runtime::Tick(1.0f / 60);
        ASSERT_EQ(Game::state(), State::Initialized);
    }
    // A line that was not recorded gives the size of the trace, an index past the last recorded
    // line.
    static std::size_t IndexOf(const std::string& line) {
        const auto& lines = Trace::lines();
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    }
};

TEST_F(GameStartup, RunsTheWholeChainInOrderAndFrames) {
    LoadTestScene();
    // Subscribed before the first tick. The game is still not initialised at this point, so no
    // part of the start-up can be missed.
    Game::OnGameInitializedEvent.Subscribe([] { Trace::Add("game initialised"); });
    EXPECT_EQ(Game::state(), State::NotInitialized);
    RunUntilInitialized();
    // Creation happens in frame 1, repositories before interactors. Initialisation waits until
    // frame 3 and runs object by object, each one finished before the next begins. OnStart follows
    // only after all of them are initialised. The scene's hook comes next, then the event, and the
    // closing log line is last.
    const std::vector<std::string> expected = {
        "log GAME LAUNCHED Test Game @1",
        "log GAME START INITIALIZING @1",
        "log GAME: Scene manager created: TestSceneManager @1",
        "REPO_1 OnCreate @1",
        "REPO_2 OnCreate @1",
        "INTERACTOR_1 OnCreate @1",
        "INTERACTOR_2 OnCreate @1",
        "REPO_1 Initialize @3",
        "REPO_1 OnInitialized @3",
        "REPO_2 Initialize @3",
        "REPO_2 OnInitialized @3",
        "INTERACTOR_1 Initialize @3",
        "INTERACTOR_1 OnInitialized @3",
        "INTERACTOR_2 Initialize @3",
        "INTERACTOR_2 OnInitialized @3",
        "REPO_1 OnStart @3",
        "REPO_2 OnStart @3",
        "INTERACTOR_1 OnStart @3",
        "INTERACTOR_2 OnStart @3",
        "OnSceneInitialized @3",
        "game initialised @3",
        "log GAME FULLY INITIALIZED @3",
    };
    EXPECT_EQ(Trace::lines(), expected);
    EXPECT_EQ(TestSceneManager::hookCalls, 1);
}

TEST_F(GameStartup, InteractorOnCreateSeesRepositoriesButNoInteractors) {
    LoadTestScene();
    std::string seen;
    // Interactors are created after the repositories, so the repository lookup succeeds here. The
    // interactor lookup fails although INTERACTOR_1 was created just before this one: during
    // creation no interactor can be found yet.
    InteractorB::onCreate = [&] {
        seen = Game::GetRepository<RepoB>()->id();
        // The error is caught inside the hook and kept as text, so the start-up itself goes on and
        // can be awaited below.
        try {
            Game::GetInteractor<InteractorA>();
            seen += " and an interactor";
        } catch (const Orvex::KeyNotFoundError& error) {
            seen += std::string(", then ") + error.what();
        }
    };
    std::string repositoryLookup;
    // The same rule among repositories: REPO_2 cannot look up REPO_1 while the repositories are
    // still being created.
    RepoB::onCreate = [&] {
        try {
            Game::GetRepository<RepoA>();
        } catch (const Orvex::KeyNotFoundError& error) {
            repositoryLookup = error.what();
        }
    };
    RunUntilInitialized();
    EXPECT_EQ(seen, "REPO_2, then Key: Testing::RecordingInteractor<1>");
    EXPECT_EQ(repositoryLookup, "Key: Testing::RecordingRepository<1>");
}

TEST_F(GameStartup, SlowInteractorHoldsBackTheSceneCompletion) {
    LoadTestScene();
    InteractorA::initializeFrames = 3;  // records are read in frames 1 and 2, interactors start in 3
    // The slow interactor starts in frame 3 and needs three more, so it finishes in frame 6. After
    // five frames the game must still be initialising.
    for (int frame = 1; frame <= 5; ++frame) Engine::Runtime::Tick(1.0f / 60);
    EXPECT_EQ(Game::state(), State::Initializing);
    Engine::Runtime::Tick(1.0f / 60);
    EXPECT_EQ(Game::state(), State::Initialized);
    // Both lines carry frame 6, so the frame number cannot tell them apart. Their places in the
    // trace show that the second interactor waited for the first.
    EXPECT_LT(IndexOf("INTERACTOR_1 OnInitialized @6"), IndexOf("INTERACTOR_2 Initialize @6"));
}

TEST_F(GameStartup, SecondGameManagerDoesNotLaunchASecondGame) {
    LoadTestScene();
    // Both managers live in the same scene and get their launch in the same frame.
    Engine::Scene::Active().CreateRoot("second").AddComponent<TestGameManager>();
    RunUntilInitialized();
    EXPECT_EQ(std::count(Trace::lines().begin(), Trace::lines().end(), "log GAME START INITIALIZING @1"), 1);
    // Each manager logs its launch, which gives two lines, but only one initialisation starts and
    // the scene's hook runs once.
    EXPECT_EQ(std::count(Trace::lines().begin(), Trace::lines().end(), "log GAME LAUNCHED Test Game @1"), 2);
    EXPECT_EQ(TestSceneManager::hookCalls, 1);
}

TEST_F(GameStartup, GetSceneManagerChecksTheType) {
    // Without a scene manager there is nothing to check the type of, so the answer is null and not
    // an error.
    EXPECT_EQ(Game::GetSceneManager<TestSceneManager>(), nullptr);
    LoadTestScene();
    RunUntilInitialized();
    EXPECT_NE(Game::GetSceneManager<TestSceneManager>(), nullptr);
    // The request may name a base type of the manager as well as its own class.
    EXPECT_NE(Game::GetSceneManager<ISceneManager>(), nullptr);
    // A proper scene manager type that is not the running one. Asking for it throws and does not
    // return null, so a wrong type is told apart from a missing manager.
    struct OtherManager : SceneManagerBase {
        void InitializeSceneConfigs() override {}
    };
    EXPECT_THROW(Game::GetSceneManager<OtherManager>(), Orvex::InvalidCastError);
}

// Before the game has a scene, a lookup fails with the framework's error, naming what it looked for.
TEST_F(GameStartup, LookupsBeforeThereIsASceneRaiseANullReferenceError) {
    const auto expectNoScene = [](const std::string& reason) {
        // Each pair holds the start of the expected message and the lookup that should raise it.
        // TypeName supplies the type's name, so the text follows the types.
        const std::pair<std::string, std::function<void()>> lookups[] = {
            {"Game.GetRepository<" + Engine::TypeName<RepoB>() + ">", [] { Game::GetRepository<RepoB>(); }},
            {"Game.GetInteractor<" + Engine::TypeName<InteractorA>() + ">",
             [] { Game::GetInteractor<InteractorA>(); }},
            {"Game.GetInteractors<" + Engine::TypeName<InteractorA>() + ">",
             [] { Game::GetInteractors<InteractorA>(); }}};
        for (const auto& [lookup, call] : lookups) {
            try {
                call();
                // Reached only when the lookup did not throw.
                ADD_FAILURE() << lookup << " found something";
            } catch (const Orvex::NullReferenceError& error) {
                EXPECT_EQ(error.what(), lookup + ": there is no current scene yet (" + reason + ")");
            }
        }
    };
    expectNoScene("the game is not launched");

    // Launched in an engine scene the scene manager does not know: it never creates a scene.
    Engine::SceneLoader::Register("Elsewhere", [](Engine::Scene& scene) {
        scene.CreateRoot("[GAME MANAGER]").AddComponent<TestGameManager>();
    });
    Engine::SceneLoader::Load("Elsewhere");
    // This tick launches the game, which creates a scene manager. The lookups still fail, but the
    // reason in the message changes from the missing launch to the missing scene.
    Engine::Runtime::Tick(1.0f / 60);
    ASSERT_NE(Game::sceneManager(), nullptr);
    expectNoScene("the scene manager has not created one");
}

// The notifications: which saves happen, and that a save comes before the hook and the event.
struct NotificationCase {
    const char* name;
    // Sends the notification or notifications under test to the runtime, after the start-up has
    // finished.
    std::function<void()> send;
    bool saveOnPause;
    // The whole trace the notification leaves, so an extra line fails the case as much as a
    // missing one.
    std::vector<std::string> expected;
};

// Adds the case parameter to the start-up fixture, so each case begins with its own freshly loaded
// game.
class Notifications : public GameStartup, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(Notifications, SaveAsTheSwitchesSay) {
    TestGameManager& manager = LoadTestScene();
    manager.saveOnPause = GetParam().saveOnPause;
    RunUntilInitialized();
    GameManager::OnApplicationPausedEvent.Subscribe([] { Trace::Add("event paused"); });
    GameManager::OnApplicationUnfocusedEvent.Subscribe([] { Trace::Add("event unfocused"); });
    GameManager::OnApplicationQuitEvent.Subscribe([] { Trace::Add("event quit"); });
    // Drops the lines of the start-up, so that only what the notification causes is compared. No
    // tick follows, and that is why the expected lines all carry frame 3.
    Trace::lines().clear();
    GetParam().send();
    EXPECT_EQ(Trace::lines(), GetParam().expected);
}

// Losing focus and quitting save with the pause switch off, while a pause saves only with it on.
// Resuming and gaining focus run with the switch on to show that even then they neither save nor
// reach a hook or event. The case names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Game, Notifications,
    ::testing::Values(
        NotificationCase{"PauseDoesNotSaveByDefault",
                         [] { Engine::Runtime::SendPause(true); },
                         false,
                         {"log GAME PAUSED @3", "hook paused @3", "event paused @3"}},
        NotificationCase{
            "PauseSavesFirstWhenSwitchedOn",
            [] { Engine::Runtime::SendPause(true); },
            true,
            {"log GAME PAUSED @3", "log GAME SAVE INSTANTLY @3", "hook paused @3", "event paused @3"}},
        NotificationCase{
            "ResumeNeverSaves", [] { Engine::Runtime::SendPause(false); }, true, {"log GAME UNPAUSED @3"}},
        NotificationCase{
            "FocusGainedNeverSaves", [] { Engine::Runtime::SendFocus(true); }, true, {"log GAME FOCUSED @3"}},
        NotificationCase{"FocusLostSaves",
                         [] { Engine::Runtime::SendFocus(false); },
                         false,
                         {"log GAME UNFOCUSED @3", "log GAME SAVE INSTANTLY @3", "hook unfocused @3",
                          "event unfocused @3"}},
        NotificationCase{"FocusLostThenPauseSavesOnce",
                         [] {
                             Engine::Runtime::SendFocus(false);
                             // The switch is off in this case, so the pause adds its log line,
                             // hook and event but no second save.
                             Engine::Runtime::SendPause(true);
                         },
                         false,
                         {"log GAME UNFOCUSED @3", "log GAME SAVE INSTANTLY @3", "hook unfocused @3",
                          "event unfocused @3", "log GAME PAUSED @3", "hook paused @3", "event paused @3"}},
        NotificationCase{
            "QuitSaves",
            [] { Engine::Runtime::SendQuit(); },
            false,
            {"log GAME EXITTED @3", "log GAME SAVE INSTANTLY @3", "hook quitted @3", "event quit @3"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
