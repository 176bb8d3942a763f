/*
 * Fixes the order and timing of the frame loop: how many fixed steps a tick runs, what the clock
 * shows in each phase, when Start comes, and what happens when a hook throws. Tests build
 * components in the active scene, drive Runtime::Tick with chosen frame times, and compare
 * recorded hook calls. Runtime, Scene and Time are reached through static calls, and the expected
 * frame numbers and times assume that a test begins with a fresh clock. In the traces, "@2" marks
 * a call made in frame 2.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "tests/engine/Recorder.h"

using namespace Engine;
using EngineTest::Recorder;
using EngineTest::Trace;
using EngineTest::TracingTest;
using EngineTest::TracingTestWithParam;

namespace {

class FrameLoop : public TracingTest {};

// Stores the delta time as seen from inside each hook, since the same clock function gives
// different values in the two.
struct StepCounter : Component {
    int steps = 0;
    std::vector<float> fixedDeltas;
    std::vector<float> frameDeltas;
    void FixedUpdate() override {
        ++steps;
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { frameDeltas.push_back(Time::deltaTime()); }
};

struct StepCase {
    float fixedStep;
    std::vector<float> frames;
    std::vector<int> stepsPerFrame;
};

class PhysicsSteps : public TracingTestWithParam<StepCase> {};

TEST_P(PhysicsSteps, RunAsManyFixedStepsAsTheFrameTimeCovers) {
    Time::SetFixedDeltaTime(GetParam().fixedStep);
    StepCounter& counter = Scene::Active().CreateRoot("counter").AddComponent<StepCounter>();
    std::vector<int> steps;
    for (const float dt : GetParam().frames) {
        // The counter runs on across frames, so the difference around one Tick gives that frame's
        // steps.
        const int before = counter.steps;
        Runtime::Tick(dt);
        steps.push_back(counter.steps - before);
    }
    EXPECT_EQ(steps, GetParam().stepsPerFrame);
}

// Time left over carries into the next frame. With a step of 0.02, a frame of 0.05 runs 2 steps
// and keeps 0.01; the next has 0.06 and runs 3. Frames of 0.016 give 0 steps, then 0.032 gives 1
// and keeps 0.012, and so on. Several sums land exactly on a step, where float rounding must not
// lose it.
INSTANTIATE_TEST_SUITE_P(
    FrameLoop, PhysicsSteps,
    ::testing::Values(StepCase{0.02f, {0.02f, 0.02f, 0.02f}, {1, 1, 1}}, StepCase{0.02f, {0.1f}, {5}},
                      StepCase{0.02f, {0.05f, 0.05f, 0.05f, 0.05f}, {2, 3, 2, 3}},
                      StepCase{0.02f, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
                      StepCase{0.02f, {0.016f, 0.016f, 0.016f, 0.016f, 0.016f}, {0, 1, 1, 1, 1}},
                      StepCase{0.05f, {0.02f, 0.02f, 0.02f, 0.02f, 0.02f}, {0, 0, 1, 0, 1}}));

TEST_F(FrameLoop, FixedStepIsTwentyMillisecondsByDefault) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// A rejected value must also leave the previous step in force.
TEST_F(FrameLoop, RejectsANonPositiveFixedStep) {
    EXPECT_THROW(Time::SetFixedDeltaTime(0), std::invalid_argument);
    EXPECT_THROW(Time::SetFixedDeltaTime(-0.02f), std::invalid_argument);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// Update still runs on all ten ticks, with a delta of zero, while unscaled time adds up to 10 *
// 0.1 = 1. The tolerance allows for 0.1f not being exact.
TEST_F(FrameLoop, TimeScaleZeroStopsPhysicsAndScaledTimeButNotRealTime) {
    StepCounter& counter = Scene::Active().CreateRoot("counter").AddComponent<StepCounter>();
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) Runtime::Tick(0.1f);
    EXPECT_EQ(counter.steps, 0);
    EXPECT_EQ(counter.frameDeltas, std::vector<float>(10, 0.0f));
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

// Scaling comes before the fixed steps are counted: 0.08 * 0.5 = 0.04, which is two steps of 0.02.
// Update then sees the whole 0.04, and the unscaled delta stays 0.08.
TEST_F(FrameLoop, DeltaTimeIsTheStepInsideFixedUpdateAndScaledFrameTimeOutside) {
    StepCounter& counter = Scene::Active().CreateRoot("counter").AddComponent<StepCounter>();
    Time::SetTimeScale(0.5f);
    Runtime::Tick(0.08f);
    EXPECT_EQ(counter.fixedDeltas, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(counter.frameDeltas, (std::vector<float>{0.04f}));
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.08f);
    EXPECT_NEAR(Time::time(), 0.04, 1e-6);
}

// The count goes up before the first hook runs, so Start already sees 1.
TEST_F(FrameLoop, FrameCountCountsTicksAndIsCurrentDuringTheFrame) {
    Scene::Active().CreateRoot("node").AddComponent<Recorder>(trace, "a", true);
    EXPECT_EQ(Time::frameCount(), 0u);
    Runtime::Tick(0.02f);
    Runtime::Tick(0.02f);
    EXPECT_EQ(Time::frameCount(), 2u);
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start@1", "a.FixedUpdate@1", "a.Update@1",
                            "a.LateUpdate@1", "a.FixedUpdate@2", "a.Update@2", "a.LateUpdate@2"}));
}

// The coroutine keeps a reference to the trace across its suspension, so the trace must outlive
// the routine.
Routine RecordAfterNextFrame(Trace& trace) {
    co_await NextFrame{};
    trace.push_back("routine@" + std::to_string(Time::frameCount()));
}

TEST_F(FrameLoop, PhasesRunInOrderWithinOneFrame) {
    Node& node = Scene::Active().CreateRoot("node");
    Recorder& recorder = node.AddComponent<Recorder>(trace, "a", true);
    // Destruction is requested inside the last hook, so OnDisable and OnDestroy mark the end of
    // the frame. The routine began before the tick and therefore resumes in frame 1, between
    // Update and LateUpdate.
    recorder.On("LateUpdate", [&] { Runtime::Destroy(node); });
    recorder.StartRoutine(RecordAfterNextFrame(trace));
    // Drops the Awake and OnEnable entries from the setup, leaving the trace of one frame.
    trace.clear();
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"a.Start@1", "a.FixedUpdate@1", "a.Update@1", "routine@1", "a.LateUpdate@1",
                            "a.OnDisable", "a.OnDestroy"}));
}

// The frame loop calls each hook only on components whose type overrides it, in whatever way the
// type does so; the calls keep the order in which the components were enabled.
struct UpdatesInPublic : Component {
    explicit UpdatesInPublic(Trace& trace) : trace(trace) {}
    void Update() override { trace.push_back(node().name() + ".Update"); }
    Trace& trace;
};
// Declares no hook itself; the override sits in its base class and must still be found.
struct InheritsUpdate : UpdatesInPublic {
    using UpdatesInPublic::UpdatesInPublic;
};
class UpdatesInPrivate : public Component {
public:
    explicit UpdatesInPrivate(Trace& trace) : trace(trace) {}

private:
    // Private overrides can be called through the base class but not named from outside, so
    // detection must not depend on access to them.
    void FixedUpdate() override { trace.push_back(node().name() + ".FixedUpdate"); }
    void LateUpdate() override { trace.push_back(node().name() + ".LateUpdate"); }
    Trace& trace;
};
struct UpdatesNever : Component {};

// Entries group by phase first and by creation order within a phase, which is why "private"
// appears at both ends of the trace.
TEST_F(FrameLoop, CallsEveryHookItsComponentsOverride) {
    Scene::Active().CreateRoot("private").AddComponent<UpdatesInPrivate>(trace);
    Scene::Active().CreateRoot("never").AddComponent<UpdatesNever>();
    Scene::Active().CreateRoot("inherited").AddComponent<InheritsUpdate>(trace);
    Scene::Active().CreateRoot("public").AddComponent<UpdatesInPublic>(trace);
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace,
              (Trace{"private.FixedUpdate", "inherited.Update", "public.Update", "private.LateUpdate"}));
}

// The trace shows the failing component too: its Update is recorded before the throw, and its
// LateUpdate still follows, so an error neither disables the component nor skips the others.
TEST_F(FrameLoop, ErrorInAHookIsLoggedAndTheFrameGoesOn) {
    Scene::Active().CreateRoot("failing").AddComponent<Recorder>(trace, "failing", true).On("Update", [] {
        throw std::runtime_error("update failed");
    });
    Scene::Active().CreateRoot("healthy").AddComponent<Recorder>(trace, "healthy", true);
    trace.clear();
    Runtime::Tick(0.02f);
    EXPECT_TRUE(Log::Contains(Log::Level::Error, "update failed"));
    EXPECT_EQ(trace, (Trace{"failing.Start@1", "healthy.Start@1", "failing.FixedUpdate@1",
                            "healthy.FixedUpdate@1", "failing.Update@1", "healthy.Update@1",
                            "failing.LateUpdate@1", "healthy.LateUpdate@1"}));
}

// When a component enabled at various points of frame 2 gets its Start and its first per-frame hooks.
struct StartCase {
    const char* where;
    // Called between frames 1 and 2. The spawn action creates the component "n" under test;
    // helpers takes the entries of any extra recorder a case needs.
    std::function<void(Recorder& host, Trace& helpers, std::function<void()> spawn)> arrange;
    Trace expected;
};

std::function<void()> Once(std::function<void()> action) {
    // std::function may be copied, and a shared flag makes the copies count as one; a flag held by
    // value would let each copy run the action again.
    return [action, done = std::make_shared<bool>(false)] {
        if (!std::exchange(*done, true)) action();
    };
}

// Takes the function by value so that it lives in the coroutine frame. A reference to the caller's
// temporary would dangle by the time the routine resumes.
Routine SpawnNextFrame(std::function<void()> spawn) {
    co_await NextFrame{};
    spawn();
}

// Enabled before the fixed steps of frame 2: Start and all three hooks come in that frame.
const Trace kStartsThisFrame{"n.Awake",         "n.OnEnable", "n.Start@2",
                             "n.FixedUpdate@2", "n.Update@2", "n.LateUpdate@2",
                             "n.FixedUpdate@3", "n.Update@3", "n.LateUpdate@3"};
// Enabled during the fixed steps of frame 2: Start comes before Update, but the first FixedUpdate
// waits for frame 3.
const Trace kStartsBeforeUpdate{"n.Awake",        "n.OnEnable",      "n.Start@2",  "n.Update@2",
                                "n.LateUpdate@2", "n.FixedUpdate@3", "n.Update@3", "n.LateUpdate@3"};
// Enabled at Update or later in frame 2: Awake and OnEnable run at once, Start and the hooks wait
// for frame 3.
const Trace kStartsNextFrame{"n.Awake",         "n.OnEnable", "n.Start@3",
                             "n.FixedUpdate@3", "n.Update@3", "n.LateUpdate@3"};

class StartTiming : public TracingTestWithParam<StartCase> {};

TEST_P(StartTiming, StartsOnceBeforeTheFirstFixedUpdateAndUpdate) {
    Recorder& host = Scene::Active().CreateRoot("host").AddComponent<Recorder>(trace, "host");
    // Gets the host's own Start out of the way in frame 1, so its hooks act in frame 2.
    Runtime::Tick(0.02f);
    GetParam().arrange(host, trace,
                       [&] { Scene::Active().CreateRoot("n").AddComponent<Recorder>(trace, "n", true); });
    Runtime::Tick(0.02f);
    Runtime::Tick(0.02f);
    // The host and helpers write to the same trace, so the comparison takes just the entries of
    // "n".
    EXPECT_EQ(Of("n"), GetParam().expected) << GetParam().where;
}

INSTANTIATE_TEST_SUITE_P(
    FrameLoop, StartTiming,
    ::testing::Values(
        StartCase{"between frames", [](Recorder&, Trace&, std::function<void()> spawn) { spawn(); },
                  kStartsThisFrame},
        StartCase{
            "in another component's Start",
            [](Recorder& host, Trace& helpers, std::function<void()> spawn) {
                // The starter is created after frame 1, so its Start runs in frame 2. The
                // component it spawns there must still be started before that frame's FixedUpdate.
                host.node().AddChild("starter").AddComponent<Recorder>(helpers, "starter").On("Start", spawn);
            },
            kStartsThisFrame},
        StartCase{
            "in FixedUpdate",
            [](Recorder& host, Trace&, std::function<void()> spawn) { host.On("FixedUpdate", Once(spawn)); },
            kStartsBeforeUpdate},
        StartCase{"in Update",
                  [](Recorder& host, Trace&, std::function<void()> spawn) { host.On("Update", Once(spawn)); },
                  kStartsNextFrame},
        StartCase{"in a routine",
                  [](Recorder& host, Trace&, std::function<void()> spawn) {
                      // Started between frames, the routine resumes in frame 2 after Update, too
                      // late for "n" to join that frame.
                      host.StartRoutine(SpawnNextFrame(spawn));
                  },
                  kStartsNextFrame},
        StartCase{
            "in LateUpdate",
            [](Recorder& host, Trace&, std::function<void()> spawn) { host.On("LateUpdate", Once(spawn)); },
            kStartsNextFrame},
        StartCase{"at the end of the frame",
                  [](Recorder& host, Trace& helpers, std::function<void()> spawn) {
                      // The host's Update in frame 2 requests the destruction, and OnDestroy
                      // spawns "n" when the frame ends. Once is essential here: in frame 3 the
                      // captured pointer would refer to a node that no longer exists.
                      Node& doomed = host.node().AddChild("doomed");
                      doomed.AddComponent<Recorder>(helpers, "doomed").On("OnDestroy", spawn);
                      host.On("Update", Once([node = &doomed] { Runtime::Destroy(*node); }));
                  },
                  kStartsNextFrame}));

// Disabled throughout frame 1, the component gets neither Start nor a per-frame hook there, and
// Start comes in frame 2. Switching it off and on before frame 3 repeats OnDisable and OnEnable
// but not Start.
TEST_F(FrameLoop, ComponentDisabledBeforeItsStartStartsWhenEnabledAgain) {
    Recorder& recorder = Scene::Active().CreateRoot("node").AddComponent<Recorder>(trace, "a", true);
    recorder.SetEnabled(false);
    Runtime::Tick(0.02f);
    recorder.SetEnabled(true);
    Runtime::Tick(0.02f);
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start@2",
                            "a.FixedUpdate@2", "a.Update@2", "a.LateUpdate@2", "a.OnDisable", "a.OnEnable",
                            "a.FixedUpdate@3", "a.Update@3", "a.LateUpdate@3"}));
}

}  // namespace
