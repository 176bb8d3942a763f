/*
 * Checks that Runtime::Reset brings the engine back to its starting state, so that nothing carries
 * over into what runs next. One test fills the scene, resources, scene loader, clock, routines and
 * log, resets, and checks them one by one. The others fix the order within a reset: the scene goes
 * first, with its component callbacks running, then the reset hooks, and nodes created by those
 * callbacks are removed too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/ResetHook.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "tests/engine/Recorder.h"

using namespace Engine;
using EngineTest::Recorder;
using EngineTest::Trace;
using EngineTest::TracingTest;
using EngineTest::TracingTestWithParam;

namespace {

class RuntimeReset : public TracingTest {};

// Never ends by itself, so a running count of zero afterwards can only come from the reset.
Routine Forever() {
    for (;;) co_await NextFrame{};
}

TEST_F(RuntimeReset, LeavesNothingBehind) {
    Node& persistent = Scene::Active().CreateRoot("persistent");
    persistent.SetPersistent();
    Recorder& recorder = persistent.AddComponent<Recorder>(trace, "persistent");
    Scene::Active().CreateRoot("plain").AddChild("child");
    recorder.StartRoutine(Forever());
    Resources::Register("Config", [] { return std::make_shared<Asset>(); });
    Resources::Load<Asset>("Config");
    SceneLoader::Register("Next", [](Scene&) {});
    SceneLoader::LoadAsync("Next");
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.05f);
    Runtime::Tick(0.1f);
    // The node is freed right after it was marked for destruction, so neither the reset nor the
    // tick after it may reach it through a leftover entry.
    auto detached = std::make_unique<Node>("detached");
    Runtime::Destroy(*detached);
    detached.reset();
    Log::Error("something went wrong");

    Runtime::Reset();
    EXPECT_EQ(Scene::Active().rootCount(), 0u);
    EXPECT_EQ(Scene::Active().name(), "Untitled");
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
    EXPECT_FALSE(Resources::Exists("Config"));
    EXPECT_FALSE(SceneLoader::IsRegistered("Next"));
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(Log::captured().empty());
    // The last two entries come from the reset: even a persistent node gets its normal teardown
    // callbacks.
    EXPECT_EQ(trace, (Trace{"persistent.Awake", "persistent.OnEnable", "persistent.Start",
                            "persistent.OnDisable", "persistent.OnDestroy"}));

    // The next frame runs on a clean slate.
    Runtime::Tick(0.02f);
    // A scene load that had outlived the reset would show here as another scene name.
    EXPECT_EQ(Scene::Active().name(), "Untitled");
    EXPECT_EQ(Time::frameCount(), 1u);
}

// Static state above the engine, cleared by a reset hook, that components touch when they go away.
int openHandles = 0;
// Being at namespace scope, the hook exists before the tests run.
const ResetHook kOpenHandlesReset{[] { openHandles = 0; }};

// The count is 1 at the reset. Teardown first takes it to 0 and the hook leaves it there; in the
// opposite order the hook would clear it and OnDisable would then take it to -1.
TEST_F(RuntimeReset, TearsTheSceneDownBeforeRunningResetHooks) {
    Scene::Active().CreateRoot("user").AddComponent<Recorder>(trace, "user").On("OnDisable", [] {
        --openHandles;
    });
    ++openHandles;

    Runtime::Reset();
    EXPECT_EQ(openHandles, 0);
}

// The late node appears while the scene is already being taken down, so a single pass over the
// roots present at the start would leave it behind.
TEST_F(RuntimeReset, AlsoRemovesNodesCreatedWhileTheSceneIsTornDown) {
    Scene::Active().CreateRoot("spawner").AddComponent<Recorder>(trace, "spawner").On("OnDestroy", [&] {
        Scene::Active().CreateRoot("late").AddComponent<Recorder>(trace, "late");
    });

    Runtime::Reset();
    EXPECT_EQ(Scene::Active().rootCount(), 0u);
    EXPECT_EQ(trace.back(), "late.OnDestroy");
}

}  // namespace
