/*
 * Checks the routine scheduler by its visible effects: the order and the frame in which routines
 * resume after next-frame, timed and handle waits, and the ways they can be ended early. Each test
 * starts routines on a host component, drives frames with Runtime::Tick and compares the strings
 * the routines pushed into the fixture's trace, where a suffix such as @2 is the frame count at
 * that moment. StartRoutine runs the body up to its first wait, so those lines are in the trace
 * before any tick. The routines hold the trace by reference, so it has to outlive them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RoutineScheduler.h"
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

class Routines : public TracingTest {};

struct Host : Component {};

Host& MakeHost(const std::string& name = "host") {
    return Scene::Active().CreateRoot(name).AddComponent<Host>();
}

std::string WithFrame(const std::string& text) {
    return text + "@" + std::to_string(Time::frameCount());
}

// The name is taken by value because the body goes on after the caller's temporary string is gone;
// a reference would dangle after the first wait. With frames set to 2 the end line comes in the
// second tick, and with 0 the routine never suspends.
Routine Steps(Trace& trace, std::string name, int frames) {
    trace.push_back(name + " begin");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    trace.push_back(name + " end");
}

Routine Parent(Host& host, Trace& trace) {
    trace.push_back("parent begin");
    co_await host.StartRoutine(Steps(trace, "child", 2));
    trace.push_back(WithFrame("parent end"));
}

// The child's second wait ends in frame 2, and the parent must go on in that same frame: parent
// end@2, not @3.
TEST_F(Routines, StartRunsToFirstWaitAndParentResumesWhenChildFinishes) {
    Host& host = MakeHost();
    host.StartRoutine(Parent(host, trace));
    EXPECT_EQ(trace, (Trace{"parent begin", "child begin"}));
    Runtime::Tick(0.016f);
    Runtime::Tick(0.016f);
    EXPECT_EQ(trace, (Trace{"parent begin", "child begin", "child end", "parent end@2"}));
}

Routine Immediate(Trace& trace) {
    trace.push_back("immediate");
    co_return;
}

Routine AwaitHandle(Trace& trace, RoutineHandle handle) {
    co_await handle;
    trace.push_back(WithFrame("after await"));
}

// Both waiters record @0 although no tick is run, so each got through its await within
// StartRoutine. An empty handle counts as nothing to wait for.
TEST_F(Routines, AwaitingAFinishedOrEmptyHandleDoesNotSuspend) {
    Host& host = MakeHost();
    const RoutineHandle finished = host.StartRoutine(Immediate(trace));
    EXPECT_TRUE(finished.done());
    host.StartRoutine(AwaitHandle(trace, finished));
    host.StartRoutine(AwaitHandle(trace, RoutineHandle{}));
    EXPECT_EQ(trace, (Trace{"immediate", "after await@0", "after await@0"}));
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

// The start frame is kept in the coroutine across the wait, so one line such as "Update 1->2"
// shows both ends of it.
Routine RecordNextFrame(Trace& trace, std::string name) {
    const std::uint64_t started = Time::frameCount();
    co_await NextFrame{};
    trace.push_back(name + " " + std::to_string(started) + "->" + std::to_string(Time::frameCount()));
}

TEST_F(Routines, NextFrameResumesInTheFollowingFrameWhereverItStarted) {
    Recorder& recorder = Scene::Active().CreateRoot("node").AddComponent<Recorder>(trace, "a");
    // Makes a hook start one routine the first time it runs and then clears its handler, or later
    // frames would start more. The handler copies the hook name, since the string passed in is a
    // temporary that is gone when the hook runs.
    auto startOnce = [&](const std::string& hook) {
        recorder.On(hook, [this, &recorder, hook] {
            recorder.StartRoutine(RecordNextFrame(trace, hook));
            recorder.On(hook, nullptr);
        });
    };
    for (const char* hook : {"Start", "FixedUpdate", "Update", "LateUpdate"}) startOnce(hook);
    // Started outside a tick, at frame 0, so unlike the ones started by hooks it is due in frame
    // 1.
    recorder.StartRoutine(RecordNextFrame(trace, "between"));
    // Drops what the recorder wrote when it was added, leaving only the lines of the ticks.
    trace.clear();

    // The step equals the default fixed step of 0.02, so FixedUpdate runs in the first frame and
    // starts its routine there.
    Runtime::Tick(0.02f);
    Runtime::Tick(0.02f);
    Runtime::Tick(0.02f);
    // The four routines started by hooks during frame 1 resume together in frame 2, in the order
    // they were started. The third tick shows that none of them resumes again.
    EXPECT_EQ(trace, (Trace{"a.Start", "between 0->1", "Start 1->2", "FixedUpdate 1->2", "Update 1->2",
                            "LateUpdate 1->2"}));
}

Routine Chain(Trace& trace, int waits) {
    for (int i = 0; i < waits; ++i) {
        co_await NextFrame{};
        trace.push_back(WithFrame("tick"));
    }
}

// A routine that waits again while being resumed must not be picked up a second time in the same
// frame. The fourth tick shows that it has ended after three.
TEST_F(Routines, ConsecutiveNextFramesResumeOncePerFrame) {
    Host& host = MakeHost();
    host.StartRoutine(Chain(trace, 3));
    for (int i = 0; i < 4; ++i) Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"tick@1", "tick@2", "tick@3"}));
}

// Writes the frame of its resumption through the reference. The value stays empty until then,
// which keeps "still waiting" apart from a frame number.
Routine Timed(std::optional<std::uint64_t>& resumedAt, double seconds, bool real) {
    if (real)
        co_await WaitRealSeconds{seconds};
    else
        co_await WaitSeconds{seconds};
    resumedAt = Time::frameCount();
}

struct WaitCase {
    const char* what;
    bool real;
    float timeScale;
    float dt;
    double seconds;
    std::optional<std::uint64_t> resumedAt;  // nullopt: still waiting after 50 frames
};

class TimedWait : public TracingTestWithParam<WaitCase> {};

// The time scale is set before the routine starts, so the whole wait runs under it. The loop stops
// ticking once the routine has resumed; the paused case uses up all 50 frames and must still be
// empty.
TEST_P(TimedWait, ResumesAtTheFirstFrameThatReachesTheSpan) {
    const WaitCase& c = GetParam();
    Host& host = MakeHost();
    Time::SetTimeScale(c.timeScale);
    std::optional<std::uint64_t> resumedAt;
    host.StartRoutine(Timed(resumedAt, c.seconds, c.real));
    for (int i = 0; i < 50 && !resumedAt; ++i) Runtime::Tick(c.dt);
    EXPECT_EQ(resumedAt, c.resumedAt) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Routines, TimedWait,
    ::testing::Values(WaitCase{"scaled, whole frames", false, 1, 0.25f, 1.0, 4},
                      WaitCase{"scaled, fifty frames a second", false, 1, 0.02f, 0.1, 5},
                      WaitCase{"scaled, half a second at fifty frames", false, 1, 0.02f, 0.5, 25},
                      WaitCase{"scaled, span not a whole number of frames", false, 1, 0.25f, 0.6, 3},
                      WaitCase{"scaled, half speed", false, 0.5f, 0.1f, 0.1, 2},
                      WaitCase{"scaled, paused", false, 0, 0.1f, 0.5, std::nullopt},
                      WaitCase{"scaled, zero seconds", false, 1, 0.02f, 0, 1},
                      WaitCase{"real, paused time scale", true, 0, 0.1f, 0.3, 3},
                      WaitCase{"real, frames that do not add up exactly", true, 1, 0.7f, 1.4, 2},
                      WaitCase{"real, double speed", true, 2, 0.25f, 1.0, 4}));

Routine ZeroWait(Trace& trace) {
    co_await WaitSeconds{0};
    trace.push_back(WithFrame("zero wait over"));
}

// The wait begins in the Update of frame 1. Even a span of zero must neither go on at once nor end
// later in that same frame, hence @2.
TEST_F(Routines, ZeroSecondWaitStartedDuringAFrameEndsInTheNextOne) {
    Recorder& recorder = Scene::Active().CreateRoot("node").AddComponent<Recorder>(trace, "a");
    recorder.On("Update", [&] {
        recorder.StartRoutine(ZeroWait(trace));
        recorder.On("Update", nullptr);
    });
    trace.clear();
    Runtime::Tick(0.02f);
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"a.Start", "zero wait over@2"}));
}

Routine WaitFor(Trace& trace, std::string name, RoutineHandle target) {
    co_await target;
    trace.push_back(WithFrame(name + " resumed"));
}

// Both waiters hang on one handle. They resume in the frame in which it finishes, after its last
// line and in the order in which they began to wait.
TEST_F(Routines, EveryWaiterResumesInTheFrameTheTargetFinishes) {
    Host& host = MakeHost();
    const RoutineHandle target = host.StartRoutine(Steps(trace, "target", 2));
    host.StartRoutine(WaitFor(trace, "first", target));
    host.StartRoutine(WaitFor(trace, "second", target));
    Runtime::Tick(0.02f);
    // After frame 1 the target still has a wait to go, so no waiter may have moved.
    EXPECT_EQ(trace, (Trace{"target begin"}));
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"target begin", "target end", "first resumed@2", "second resumed@2"}));
}

// One way of ending a routine from outside. The handle is passed to every case, though only the
// stop by handle needs it.
struct StopCase {
    const char* what;
    std::function<void(Host& host, const RoutineHandle& handle)> stop;
};

class StoppedRoutine : public TracingTestWithParam<StopCase> {};

// The routine would write its end line in the first tick, so a stop that did nothing shows up in
// the trace. It is started under the name "work", which the case that stops by name relies on.
TEST_P(StoppedRoutine, NeverResumesAndReleasesItsFrame) {
    Host& host = MakeHost();
    const RoutineHandle handle = host.StartRoutine(Steps(trace, "stopped", 1), "work");
    GetParam().stop(host, handle);
    Runtime::Tick(0.02f);
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"stopped begin"})) << GetParam().what;
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, StoppedRoutine,
    ::testing::Values(
        StopCase{"by handle", [](Host& host, const RoutineHandle& handle) { host.StopRoutine(handle); }},
        StopCase{"by name", [](Host& host, const RoutineHandle&) { host.StopRoutine("work"); }},
        StopCase{"all of the host's", [](Host& host, const RoutineHandle&) { host.StopAllRoutines(); }},
        StopCase{"host deactivated", [](Host& host, const RoutineHandle&) { host.node().SetActive(false); }},
        StopCase{"host's parent deactivated",
                 [](Host& host, const RoutineHandle&) {
                     // The host's own node is not switched off here; it becomes inactive only
                     // through its new parent, and that must stop the routine as well.
                     Node& parent = Scene::Active().CreateRoot("parent");
                     host.node().SetParent(&parent);
                     parent.SetActive(false);
                 }},
        StopCase{"host destroyed",
                 [](Host& host, const RoutineHandle&) {
                     // Destroys only the component and leaves its node, whereas the next case
                     // destroys the node. Flushing makes it take effect before the ticks that
                     // follow.
                     Runtime::Destroy(host);
                     Runtime::FlushDestroyed();
                 }},
        StopCase{"host's node destroyed", [](Host& host, const RoutineHandle&) {
                     Runtime::Destroy(host.node());
                     Runtime::FlushDestroyed();
                 }}));

// The same name is used on two hosts, and one host has two names. Only "named end" may be missing
// from the trace.
TEST_F(Routines, StopByNameReachesOnlyThatNameOnThatHost) {
    Host& host = MakeHost("host");
    Host& other = MakeHost("other");
    host.StartRoutine(Steps(trace, "named", 1), "work");
    host.StartRoutine(Steps(trace, "renamed", 1), "play");
    other.StartRoutine(Steps(trace, "elsewhere", 1), "work");
    host.StopRoutine("work");
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace,
              (Trace{"named begin", "renamed begin", "elsewhere begin", "renamed end", "elsewhere end"}));
}

// Disabling the component differs from deactivating its node, which does stop its routines.
TEST_F(Routines, DisablingTheHostKeepsItsRoutinesRunning) {
    Host& host = MakeHost();
    host.StartRoutine(Steps(trace, "kept", 1));
    host.SetEnabled(false);
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"kept begin", "kept end"}));
}

// No tick runs between switching the node off and on, so the stop has to happen in the
// deactivation itself and not in a later pass that looks for inactive hosts.
TEST_F(Routines, StoppedRoutineStaysStoppedWhenItsHostComesBack) {
    Host& host = MakeHost();
    host.StartRoutine(Steps(trace, "stopped", 1));
    host.node().SetActive(false);
    host.node().SetActive(true);
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"stopped begin"}));
}

// The handle is taken by reference because it does not exist until StartRoutine returns, by which
// time the first step has already run. The body may therefore use it only after its first wait.
Routine StopsItself(Host& host, Trace& trace, const RoutineHandle& self) {
    trace.push_back("before stop");
    co_await NextFrame{};
    // The coroutine is running at this point, so its frame cannot be destroyed yet. The current
    // step runs on, and the stop takes hold at the next wait.
    host.StopRoutine(self);
    trace.push_back("rest of the step");
    co_await NextFrame{};
    trace.push_back("after stop");
}

TEST_F(Routines, RoutineStoppedFromItsOwnBodyEndsAtItsNextWait) {
    Host& host = MakeHost();
    RoutineHandle self;
    // Assigns the same variable the routine refers to, so the first tick finds a filled handle.
    // The variable has to outlive the routine.
    self = host.StartRoutine(StopsItself(host, trace, self));
    for (int i = 0; i < 3; ++i) Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"before stop", "rest of the step"}));
    EXPECT_TRUE(self.done());
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

// Lives as a local inside a coroutine, so its flag shows the moment the coroutine's frame is
// destroyed.
struct Sentinel {
    bool& destroyed;
    ~Sentinel() { destroyed = true; }
};

// The loop never ends by itself, so the sentinel's destructor can only run when the frame is
// destroyed from outside.
Routine HoldsSentinel(bool& destroyed) {
    Sentinel sentinel{destroyed};
    for (;;) co_await NextFrame{};
}

// The flag is read straight after the stop with no tick between, so releasing the frame must not
// be put off to the next pass.
TEST_F(Routines, StoppingDestroysTheRoutineFrameAtOnce) {
    Host& host = MakeHost();
    bool destroyed = false;
    const RoutineHandle handle = host.StartRoutine(HoldsSentinel(destroyed));
    Runtime::Tick(0.02f);
    EXPECT_FALSE(destroyed);
    host.StopRoutine(handle);
    EXPECT_TRUE(destroyed);
}

Routine Fails(Trace& trace, bool beforeFirstWait) {
    trace.push_back("failing begin");
    if (!beforeFirstWait) co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

// Covers an error thrown inside StartRoutine and one thrown when the routine is resumed by the
// scheduler. In both, the sibling still has to reach its end in frame 2.
TEST_F(Routines, ErrorEndsOnlyThatRoutineAndIsLogged) {
    for (const bool beforeFirstWait : {true, false}) {
        // The reset also empties the captured log, so the second round cannot pass on the error
        // line of the first.
        Runtime::Reset();
        Host& host = MakeHost();
        trace.clear();
        const RoutineHandle failing = host.StartRoutine(Fails(trace, beforeFirstWait));
        host.StartRoutine(Steps(trace, "sibling", 2));
        host.StartRoutine(WaitFor(trace, "waiter", failing));
        for (int i = 0; i < 3; ++i) Runtime::Tick(0.02f);

        EXPECT_TRUE(Log::Contains(Log::Level::Error, "routine broke")) << beforeFirstWait;
        EXPECT_TRUE(failing.done());
        // The waiter receives the error and ends with it (RoutineFailureTest has the details).
        EXPECT_EQ(trace, (Trace{"failing begin", "sibling begin", "sibling end"})) << beforeFirstWait;
        EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
    }
}

// The coroutine's body must not even begin, so "never begin" is missing from the trace, and the
// returned handle is empty. The message has to carry the routine's name.
TEST_F(Routines, StartingOnAnInactiveHostLogsAndRunsNothing) {
    Host& host = MakeHost();
    host.node().SetActive(false);
    const RoutineHandle handle = host.StartRoutine(Steps(trace, "never", 1), "work");
    EXPECT_FALSE(handle);
    EXPECT_TRUE(trace.empty());
    // Stops the test here if nothing was logged, because back() on an empty log is undefined.
    ASSERT_FALSE(Log::captured().empty());
    EXPECT_EQ(Log::captured().back().level, Log::Level::Error);
    EXPECT_NE(Log::captured().back().text.find("work"), std::string::npos);
}

// Each level waits for the one it starts, and only the deepest waits for a frame. Depth 3
// therefore makes four routines hanging on a single next-frame wait.
Routine Nested(Host& host, Trace& trace, int depth) {
    if (depth == 0) {
        co_await NextFrame{};
        trace.push_back(WithFrame("leaf"));
        co_return;
    }
    co_await host.StartRoutine(Nested(host, trace, depth - 1));
    trace.push_back(WithFrame("level " + std::to_string(depth)));
}

// The whole chain unwinds from the leaf upwards within frame 1; a scheduler that resumed one
// waiter per frame would give @1, @2, @3 and @4.
TEST_F(Routines, NestedWaitsUnwindInOneFrame) {
    Host& host = MakeHost();
    host.StartRoutine(Nested(host, trace, 3));
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"leaf@1", "level 1@1", "level 2@1", "level 3@1"}));
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

// The node is destroyed without an explicit flush. By frame 2, when the target finishes, the
// waiter must be gone, and the target must end normally without it.
TEST_F(Routines, WaiterWhoseHostDiedIsNotResumed) {
    Host& host = MakeHost("host");
    Host& waiterHost = MakeHost("waiter");
    const RoutineHandle target = host.StartRoutine(Steps(trace, "target", 2));
    waiterHost.StartRoutine(WaitFor(trace, "waiter", target));
    Runtime::Destroy(waiterHost.node());
    Runtime::Tick(0.02f);
    Runtime::Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"target begin", "target end"}));
}

}  // namespace
