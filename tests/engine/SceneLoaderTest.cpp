/*
 * Checks replacing the active scene, both at once and spread over frames. The fixture registers a
 * target scene and fills the current one with a persistent root and an ordinary one, so each test
 * can see which survives. An asynchronous load gains progress per tick, holds at 0.9, and swaps
 * the scenes in a later tick once activation is allowed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "tests/engine/Recorder.h"

using namespace Engine;
using EngineTest::Recorder;
using EngineTest::Trace;
using EngineTest::TracingTest;
using EngineTest::TracingTestWithParam;

namespace {

class SceneLoaderFixture : public TracingTest {
protected:
    void SetUp() override {
        // Runs only when the scene is activated and writes to the fixture's trace. The extra true
        // makes this recorder also trace its frame hooks, stamped with the frame number.
        SceneLoader::Register("Next", [this](Scene& scene) {
            scene.CreateRoot("next").AddComponent<Recorder>(trace, "next", true);
        });
        Scene::Active().CreateRoot("kept").SetPersistent();
        keptRecorder = &Scene::Active().FindRoot("kept")->AddComponent<Recorder>(trace, "kept");
        replaced = &Scene::Active().CreateRoot("replaced");
        replaced->AddComponent<Recorder>(trace, "replaced");
        // Drops the lines from setting up the nodes, so the tests see only what loading causes.
        trace.clear();
    }

    // A plain pointer is enough here because the persistent root is not destroyed by a load.
    Recorder* keptRecorder = nullptr;
    // Turns false once the node is destroyed, which is how the tests notice that the old scene is
    // gone.
    Ref<Node> replaced;
};

TEST_F(SceneLoaderFixture, LoadReplacesEveryRootButThePersistentOnes) {
    SceneLoader::Load("Next");
    EXPECT_EQ(Scene::Active().name(), "Next");
    EXPECT_FALSE(replaced);
    ASSERT_EQ(Scene::Active().rootCount(), 2u);
    EXPECT_EQ(Scene::Active().root(0).name(), "kept");
    EXPECT_EQ(Scene::Active().root(1).name(), "next");
    // The old scene is fully torn down before the new one is built, so their objects never
    // overlap.
    EXPECT_EQ(trace, (Trace{"replaced.OnDisable", "replaced.OnDestroy", "next.Awake", "next.OnEnable"}));
    EXPECT_TRUE(keptRecorder->isActiveAndEnabled());
}

TEST_F(SceneLoaderFixture, UnknownSceneFailsAndKeepsTheCurrentOne) {
    EXPECT_THROW(SceneLoader::Load("Missing"), std::invalid_argument);
    EXPECT_THROW(SceneLoader::LoadAsync("Missing"), std::invalid_argument);
    // An unknown name is refused in the call itself, before anything in the current scene is
    // touched.
    EXPECT_TRUE(replaced);
    EXPECT_EQ(Scene::Active().name(), "Untitled");
}

TEST_F(SceneLoaderFixture, LoadAsyncHoldsAtNinetyPercentUntilActivationIsAllowed) {
    const auto operation = SceneLoader::LoadAsync("Next");
    operation->allowSceneActivation = false;
    // The call itself makes the first step of 0.45, and the first tick makes the second, reaching
    // 0.9.
    EXPECT_FLOAT_EQ(operation->progress(), 0.45f);
    Runtime::Tick(0.02f);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    for (int i = 0; i < 3; ++i) Runtime::Tick(0.02f);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(replaced);

    operation->allowSceneActivation = true;
    // Setting the flag does nothing by itself. The swap waits for the next tick, the fifth, hence
    // the "@5" in the trace below.
    EXPECT_TRUE(replaced);
    Runtime::Tick(0.02f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(Scene::Active().name(), "Next");
    // The new scene's components start and update in the frame that activates it.
    EXPECT_EQ(trace, (Trace{"kept.Start", "replaced.Start", "replaced.OnDisable", "replaced.OnDestroy",
                            "next.Awake", "next.OnEnable", "next.Start@5", "next.FixedUpdate@5",
                            "next.Update@5", "next.LateUpdate@5"}));
}

TEST_F(SceneLoaderFixture, ProgressStepLetsATestHoldTheLoadJustBelowNinetyPercent) {
    SceneLoader::SetProgressPerFrame(0.89f);
    const auto operation = SceneLoader::LoadAsync("Next");
    // The first step of 0.89 was taken by LoadAsync, so a step of zero from here on freezes the
    // load at that value.
    SceneLoader::SetProgressPerFrame(0);
    for (int i = 0; i < 3; ++i) Runtime::Tick(0.02f);
    EXPECT_FLOAT_EQ(operation->progress(), 0.89f);
    EXPECT_TRUE(replaced);

    SceneLoader::SetProgressPerFrame(0.45f);
    Runtime::Tick(0.02f);
    // The sum 0.89 + 0.45 is cut to 0.9. Reaching the limit and activating the scene take separate
    // ticks even though activation is allowed.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_TRUE(replaced);
    Runtime::Tick(0.02f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(replaced);
}

}  // namespace
