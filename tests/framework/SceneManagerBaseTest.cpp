/*
 * Drives a scene manager from the active scene's name to an initialized scene and checks what
 * observers see on the way. Starting a scene looks its name up among the registered
 * configurations, raises the started event, works over several frames, and ends with the hook, the
 * completed event and the callback. Tests advance time with Engine::Runtime::Tick and watch the
 * returned handle, isLoading, sceneActual and the Trace lines. Scenes must be registered with the
 * loader, and the manager created, before a load begins.
 */
#include "framework/SceneManagerBase.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "support/framework/RecordingServices.h"
#include "support/framework/TestGame.h"

using namespace Orvex::Architecture;
using namespace Testing;

namespace {

class SceneManagers : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRecording();
        Engine::SceneLoader::Register("TestScene", [](Engine::Scene&) {});
        // This scene can be loaded by the engine but has no configuration in the manager, which is
        // the mismatch the unknown-scene test needs.
        Engine::SceneLoader::Register("Elsewhere", [](Engine::Scene&) {});
        manager = SceneManagerBase::Create<TestSceneManager>();
    }
    void TearDown() override { ResetRecording(); }
    std::unique_ptr<TestSceneManager> manager;
};

TEST_F(SceneManagers, UnknownActiveSceneFailsAtOnceNamingIt) {
    Engine::SceneLoader::Load("Elsewhere");
    try {
        // The lookup fails inside the call, before a handle is returned. The checks after the
        // handler show that nothing was begun: no actual scene, no loading flag, no trace.
        manager->InitializeCurrentScene(nullptr);
        FAIL() << "initialisation should fail";
    } catch (const Orvex::NullReferenceError& error) {
        EXPECT_STREQ(error.what(),
                     "There is no scene (Elsewhere) in the scenes list. The name is wrong or you forget to "
                     "add it o the list.");
    }
    EXPECT_EQ(manager->sceneActual(), nullptr);
    EXPECT_FALSE(manager->isLoading());
    EXPECT_TRUE(Trace::lines().empty());
}

TEST_F(SceneManagers, CompletedEventComesAfterTheHookAndBeforeTheCallback) {
    Engine::SceneLoader::Load("TestScene");
    // Both subscribers record isLoading at the moment of the event: the flag is already set when
    // the started event is raised and already cleared when the completed event is. A completed
    // handler therefore sees the manager as idle.
    manager->OnSceneLoadStartedEvent.Subscribe([this](ISceneConfig&) {
        Trace::Add(std::string("started, loading ") + (manager->isLoading() ? "yes" : "no"));
    });
    manager->OnSceneLoadCompletedEvent.Subscribe([this](ISceneConfig&) {
        Trace::Add(std::string("completed, loading ") + (manager->isLoading() ? "yes" : "no"));
    });
    const auto handle = manager->InitializeCurrentScene(
        [](ISceneConfig& config) { Trace::Add("callback " + config.sceneName()); });
    // The record load reads the two repositories in frames 0 and 1 and completes in frame 2.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(handle.done());
        Engine::Runtime::Tick(0.016f);
    }
    EXPECT_TRUE(handle.done());
    const auto& lines = Trace::lines();
    // Guards the iterator arithmetic below, as end() - 3 would be undefined on a shorter list, and
    // keeps the first line distinct from the last three.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "started, loading yes @0");
    // Just the tail is compared, because the lines between the start and these three belong to the
    // services and are not this test's concern.
    EXPECT_EQ((std::vector<std::string>(lines.end() - 3, lines.end())),
              (std::vector<std::string>{"OnSceneInitialized @2", "completed, loading no @2",
                                        "callback TestScene @2"}));
}

TEST_F(SceneManagers, ASecondLoadWhileOneRunsIsRefusedAndTheRunningOneGoesOnUndisturbed) {
    Engine::SceneLoader::Load("TestScene");
    int callbacks = 0;
    // The hook counter is static and may already hold calls from earlier tests, so the test uses
    // the difference.
    const int hooksBefore = TestSceneManager::hookCalls;
    const auto first = manager->InitializeCurrentScene([&](ISceneConfig&) { ++callbacks; });
    IScene* running = manager->sceneActual();
    Engine::Runtime::Tick(0.016f);

    // Adding 10 instead of 1 tells the callbacks apart: a final count of 1 means the first alone
    // ran, 10 the second alone, 11 both.
    const auto second = manager->InitializeCurrentScene([&](ISceneConfig&) { callbacks += 10; });
    // A refused load gives back a handle that is already done, so a caller waiting on it does not
    // hang. The refusal itself shows in the error log, not in the handle.
    EXPECT_TRUE(second.done());
    EXPECT_TRUE(Engine::Log::Contains(Engine::Log::Level::Error,
                                      "You cannot load scene while another process is running"));
    EXPECT_EQ(manager->sceneActual(), running);
    EXPECT_TRUE(manager->isLoading());

    while (!first.done()) Engine::Runtime::Tick(0.016f);
    EXPECT_EQ(manager->sceneActual(), running);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(TestSceneManager::hookCalls - hooksBefore, 1);
}

TEST_F(SceneManagers, LoadingANewSceneWaitsForNinetyPercentAndAllowedActivation) {
    // Must be set before the call, because the load takes its first step with this value. That
    // leaves it at 0.89, just below the threshold of 0.9.
    Engine::SceneLoader::SetProgressPerFrame(0.89f);
    const auto handle = manager->LoadAndInitializeScene("TestScene", nullptr, true);
    Engine::SceneLoader::SetProgressPerFrame(0);  // the load stays at 0.89
    for (int i = 0; i < 5; ++i) Engine::Runtime::Tick(0.016f);
    EXPECT_EQ(manager->sceneActual(), nullptr);  // 0.89 keeps it waiting
    EXPECT_FALSE(handle.done());

    // The next step would take the load from 0.89 to 1.34, well past 0.9, so a single tick is
    // enough to let the scene through.
    Engine::SceneLoader::SetProgressPerFrame(0.45f);
    Engine::Runtime::Tick(0.016f);  // progress reaches 0.9: activation allowed, the scene starts initialising
    EXPECT_NE(manager->sceneActual(), nullptr);
    EXPECT_FALSE(handle.done());  // its two records are read in this frame and the next
    for (int frame = 0; frame < 2; ++frame) Engine::Runtime::Tick(0.016f);
    EXPECT_TRUE(handle.done());
    Engine::Runtime::Tick(0.016f);
    EXPECT_EQ(Engine::Scene::Active().name(), "TestScene");
}

// Registers two configurations under one name while Create builds the manager, so the finished map
// shows which of them survived.
class ReplacingManager : public TestSceneManager {
protected:
    void InitializeSceneConfigs() override {
        RegisterSceneConfig(std::make_unique<RecordingSceneConfig>("Twice"));
        auto second = std::make_unique<RecordingSceneConfig>("Twice");
        // The address is taken before the move, since the unique_ptr is null afterwards.
        last = second.get();
        RegisterSceneConfig(std::move(second));
    }

public:
    // A non-owning pointer; the configuration belongs to the manager's map. It is static because
    // InitializeSceneConfigs runs inside Create, before the test holds a manager to ask.
    static inline ISceneConfig* last = nullptr;
};

TEST_F(SceneManagers, RegisteringTwiceUnderOneNameKeepsTheLast) {
    auto replacing = SceneManagerBase::Create<ReplacingManager>();
    ASSERT_EQ(replacing->scenesConfigMap().size(), 1u);
    EXPECT_EQ(replacing->scenesConfigMap().at("Twice").get(), ReplacingManager::last);
}

}  // namespace
