/*
 * Exercises Runtime::Reset and the hooks it runs. A ResetHook is registered for as long as the
 * object lives, and its callable runs on each reset in that time. The tests fix the order (scene
 * teardown, hooks of the default phase, then those of the engine phase) and what happens when a
 * hook removes or adds others or throws. The hooks, scene, resources, log and time scale are
 * shared by the whole process, so the tests keep their own hooks local, while the probe's static
 * hook stays registered throughout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/ResetHook.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "tests/engine/Recorder.h"

using Engine::ResetHook;
using Engine::Runtime;

namespace {

// A subsystem above the engine with state of its own, registered the one way there is.
struct ProbeSubsystem {
    static inline int openFiles = 0;
    static inline Engine::StaticEvent<int> OnOpenedEvent;
    // Only the counter is cleared here. The event needs no line, because a StaticEvent drops its
    // subscribers on Runtime::Reset by itself.
    static void Reset() { openFiles = 0; }
    static inline const ResetHook resetHook_{&ProbeSubsystem::Reset};
};

TEST(RuntimeResetRegistry, ClearsClassWideEventsAndRegisteredSubsystems) {
    ProbeSubsystem::openFiles = 3;
    int heard = 0;
    ProbeSubsystem::OnOpenedEvent.Subscribe([&](int count) { heard += count; });
    Engine::Connection connected = ProbeSubsystem::OnOpenedEvent.Connect([&](int count) { heard += count; });
    ProbeSubsystem::OnOpenedEvent.Raise(1);
    // Both ways of subscribing are live: one raise with 1 reaches two listeners and adds 2.
    ASSERT_EQ(heard, 2);

    Runtime::Reset();
    EXPECT_EQ(ProbeSubsystem::openFiles, 0);
    EXPECT_FALSE(ProbeSubsystem::OnOpenedEvent.HasSubscribers());
    ProbeSubsystem::OnOpenedEvent.Raise(1);
    EXPECT_EQ(heard, 2);

    // A handle from before the reset ends nothing that subscribed after it.
    ProbeSubsystem::OnOpenedEvent.Subscribe([&](int count) { heard += 10 * count; });
    // The old handle must not be mistaken for the new subscription. The raise after it therefore
    // still adds 10 times 1 to the 2 from before, giving 12.
    connected.Disconnect();
    ProbeSubsystem::OnOpenedEvent.Raise(1);
    EXPECT_EQ(heard, 12);
}

Engine::Routine ProbeForever() {
    for (;;) co_await Engine::NextFrame{};
}

TEST(RuntimeResetRegistry, RunsHooksAboveTheEngineAfterTheTeardownAndBeforeTheEnginesOwn) {
    // The recorder keeps a reference to this trace and writes to it during the reset, so the trace
    // has to outlive the node.
    EngineTest::Trace trace;
    Engine::Node& node = Engine::Scene::Active().CreateRoot("user");
    // The endless routine never finishes on its own, so a running count of 0 during the reset can
    // only come from the teardown.
    node.AddComponent<EngineTest::Recorder>(trace, "user").StartRoutine(ProbeForever());
    Engine::Resources::Register("ResetProbe/Config", [] { return std::make_shared<Engine::Asset>(); });
    Engine::Log::Error("left over");

    std::vector<std::string> seen;
    // Registered after every engine subsystem, yet run before them: phases, not registration, decide.
    const ResetHook above{[&] {
        seen.push_back("above: roots " + std::to_string(Engine::Scene::Active().rootCount()) + ", routines " +
                       std::to_string(Engine::RoutineScheduler::runningCount()) + ", config " +
                       (Engine::Resources::Exists("ResetProbe/Config") ? "still there" : "gone"));
    }};
    const ResetHook engine{[&] { seen.push_back("engine"); }, ResetHook::Phase::Engine};

    Runtime::Reset();
    // Roots and routines are gone while the resource is still registered, which places the first
    // hook between the scene teardown and the engine's own clearing.
    EXPECT_EQ(seen, (std::vector<std::string>{"above: roots 0, routines 0, config still there", "engine"}));
    EXPECT_FALSE(Engine::Resources::Exists("ResetProbe/Config"));
    EXPECT_TRUE(Engine::Log::captured().empty());
    EXPECT_EQ(trace.back(), "user.OnDestroy");
}

TEST(RuntimeResetRegistry, AHookGoneIsNoLongerRun) {
    int runs = 0;
    {
        // Leaving the scope destroys the hook and so unregisters it. The second reset no longer
        // reaches it, and the count stays at 1.
        const ResetHook scoped{[&] { ++runs; }};
        Runtime::Reset();
    }
    Runtime::Reset();
    EXPECT_EQ(runs, 1);
}

TEST(RuntimeResetRegistry, AHookMayEndALaterOneOrRegisterAnotherDuringThePass) {
    std::vector<std::string> ran;
    // Declared before the first hook, whose callable refers to both pointers, so they are
    // destroyed after it.
    std::unique_ptr<ResetHook> later;
    std::unique_ptr<ResetHook> added;
    const ResetHook first{[&] {
        ran.push_back("first");
        // Destroys a hook whose turn in this pass has not come yet, so the pass must skip it. In
        // the second reset the pointer is already null and this does nothing.
        later.reset();
        // The check keeps the second reset from replacing the added hook during the very pass that
        // is to run it.
        if (!added) added = std::make_unique<ResetHook>([&] { ran.push_back("added"); });
    }};
    later = std::make_unique<ResetHook>([&] { ran.push_back("later"); });

    Runtime::Reset();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));  // the added one waits for the next reset
    Runtime::Reset();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(RuntimeResetRegistry, AFailingHookStopsNoOtherAndIsReportedOnceTheResetIsDone) {
    bool laterRan = false;
    const ResetHook failing{[] { throw std::runtime_error("ProbeSubsystem: the journal cannot close"); }};
    const ResetHook later{[&] { laterRan = true; }};
    // A changed time scale shows whether the engine's own reset still took place after the failing
    // hook: it must be back at 1 below.
    Engine::Time::SetTimeScale(0.5f);

    try {
        Runtime::Reset();
        // Records the failure without leaving the test, so the checks after the catch still run.
        ADD_FAILURE() << "the hook's error was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "ProbeSubsystem: the journal cannot close");
    }
    EXPECT_TRUE(laterRan);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

}  // namespace
