/*
 * Checks what happens when a coroutine routine throws: the error goes to a routine awaiting it,
 * ends that one too unless it is caught, and reaches the log as one error line when nobody took
 * it. Small routines push strings tagged with the frame number into a step list, and each test
 * starts them on a host component, ticks the runtime, then compares the list, the handles' states
 * and the captured log. Starting a routine runs it at once up to its first wait, so a routine can
 * already have failed by the time its handle is returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

using namespace Engine;

namespace {

using FailureSteps = std::vector<std::string>;

struct FailureHost : Component {};

FailureHost& MakeFailureHost(const std::string& name = "host") {
    return Scene::Active().CreateRoot(name).AddComponent<FailureHost>();
}

std::string AtFrame(const std::string& text) {
    return text + "@" + std::to_string(Time::frameCount());
}

// Counts instead of asking whether, so that a test can tell an error logged once from one logged
// twice. It matches a substring, so text the log puts around the message does no harm.
int ErrorLinesWith(const std::string& text) {
    int count = 0;
    for (const Log::Line& line : Log::captured())
        count += line.level == Log::Level::Error && line.text.find(text) != std::string::npos;
    return count;
}

// With framesBefore 0 it never suspends and throws inside StartRoutine, recording broke@0. With 2
// it gets through its waits in frames 1 and 2 and records broke@2.
Routine Breaks(FailureSteps& steps, int framesBefore) {
    for (int i = 0; i < framesBefore; ++i) co_await NextFrame{};
    steps.push_back(AtFrame("broke"));
    throw std::runtime_error("body broke");
}

// Awaits `target`; with `catches` it takes the error, otherwise the error ends it too.
Routine Awaits(FailureSteps& steps, std::string name, RoutineHandle target, bool catches) {
    if (!catches) {
        co_await target;
        steps.push_back(AtFrame(name + " went on"));
        co_return;
    }
    try {
        co_await target;
        steps.push_back(AtFrame(name + " went on"));
    } catch (const std::exception& error) {
        steps.push_back(AtFrame(name + " caught " + error.what()));
    }
}

// A routine that starts `failing` itself and waits on it, as the framework's chains do.
Routine Chain(FailureHost& host, FailureSteps& steps, int depth, int framesBefore) {
    // Each level starts the next one within its own first run, so depth 3 makes four chained
    // routines above the one that throws.
    if (depth == 0) {
        co_await host.StartRoutine(Breaks(steps, framesBefore));
    } else {
        co_await host.StartRoutine(Chain(host, steps, depth - 1, framesBefore));
    }
    // Reached only if the await returned normally, so this entry in the steps means a level
    // swallowed the error.
    steps.push_back("chain went on");
}

struct FailureWaitCase {
    const char* name;
    int framesBefore;  // of the failing routine, before it throws
    bool awaitedAfterFailure;
    bool catches;
};

class RoutineFailures : public ::testing::TestWithParam<FailureWaitCase> {};

TEST_P(RoutineFailures, TheAwaiterReceivesTheErrorInTheFrameOfTheFailureAndOnlyAnUntakenOneIsLogged) {
    const FailureWaitCase& c = GetParam();
    FailureHost& host = MakeFailureHost();
    FailureSteps steps;
    const RoutineHandle failing = host.StartRoutine(Breaks(steps, c.framesBefore));
    // Runs frames until the routine has failed. With framesBefore 0 it is done already and no tick
    // runs; with 2 it takes two. The limit of 10 keeps a routine that never ends from hanging the
    // test.
    if (c.awaitedAfterFailure)
        while (!failing.done() && Time::frameCount() < 10) Runtime::Tick(0.02f);
    ASSERT_EQ(failing.done(), c.awaitedAfterFailure) << "the failing routine ended early or never";
    const std::string waitStartedAt = "@" + std::to_string(Time::frameCount());
    const RoutineHandle waiter = host.StartRoutine(Awaits(steps, "waiter", failing, c.catches));
    // Four frames cover the failure at frame 1 and the later routine pass in which an untaken
    // error is reported.
    for (int i = 0; i < 4; ++i) Runtime::Tick(0.02f);

    if (c.catches) {
        // An assertion that stops the test, because the lines below index into the steps.
        ASSERT_EQ(steps.size(), 2u);
        // Waiting on an already failed routine does not suspend; otherwise the error comes in the
        // frame of the failure.
        const std::string failedAt = steps[0].substr(steps[0].find('@'));
        // When the failure comes during the wait, broke@1 gives failedAt "@1" and the waiter must
        // say "caught body broke@1". When it came first, the tag is the frame in which the waiter
        // was started.
        EXPECT_EQ(steps[1], "waiter caught body broke" + (c.awaitedAfterFailure ? waitStartedAt : failedAt));
        EXPECT_FALSE(waiter.failed());
        EXPECT_EQ(ErrorLinesWith("body broke"), 0) << "an error a waiter took is that waiter's";
    } else {
        EXPECT_EQ(steps.size(), 1u) << "the waiter went on";
        EXPECT_TRUE(waiter.failed());
        // Two routines ended with this error, yet it is one error and gets one line.
        EXPECT_EQ(ErrorLinesWith("body broke"), 1);
    }
    EXPECT_TRUE(failing.failed());
    // The handle keeps the error even after a waiter has caught it.
    EXPECT_NE(failing.error(), nullptr);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u) << "a waiter was left waiting";
}

// The name field becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineFailures,
    ::testing::Values(FailureWaitCase{"FailsWhileAwaitedAndIsCaught", 1, false, true},
                      FailureWaitCase{"FailsWhileAwaitedAndIsNotCaught", 1, false, false},
                      FailureWaitCase{"FailedBeforeTheAwaitAndIsCaught", 0, true, true},
                      FailureWaitCase{"FailedBeforeTheAwaitAndIsNotCaught", 0, true, false},
                      FailureWaitCase{"FailedFramesBeforeTheAwaitAndIsNotCaught", 2, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineFailure, AChainEndsLevelByLevelWithinTheFrameAndLogsTheErrorOnce) {
    for (const int framesBefore : {0, 2}) {
        // Both rounds count from frame 0 and expect exactly one error line, so the clock and the
        // log have to start afresh. The host is made after the reset because the reset removes the
        // nodes of the scene.
        Runtime::Reset();
        Log::SetEcho(false);
        FailureHost& host = MakeFailureHost();
        FailureSteps steps;
        const RoutineHandle top = host.StartRoutine(Chain(host, steps, 3, framesBefore));
        // The routine pass of each frame reports; one that failed on its first run waits for the next.
        do Runtime::Tick(0.02f);
        while (!top.failed() && Time::frameCount() < 10);

        ASSERT_TRUE(top.failed()) << "the chain never ended, " << framesBefore;
        EXPECT_EQ(steps, (FailureSteps{"broke@" + std::to_string(framesBefore)})) << "a level went on";
        // The loop ticks at least once, so a chain that broke at frame 0 is looked at in frame 1.
        // One that breaks in frame 2 must have failed up to the top in that same frame.
        EXPECT_EQ(Time::frameCount(), static_cast<std::uint64_t>(std::max(framesBefore, 1)))
            << "the top ended in another frame than the failure";
        EXPECT_EQ(ErrorLinesWith("body broke"), 1) << framesBefore;
        EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
        Runtime::Tick(0.02f);
        EXPECT_EQ(ErrorLinesWith("body broke"), 1) << "reported again a frame later";
    }
}

TEST(RoutineFailure, AWaiterWhoseHostIsGoneDoesNotTakeTheError) {
    FailureHost& failingHost = MakeFailureHost("failing");
    FailureHost& waitingHost = MakeFailureHost("waiting");
    FailureSteps steps;
    const RoutineHandle failing = failingHost.StartRoutine(Breaks(steps, 2));
    const RoutineHandle waiter = waitingHost.StartRoutine(Awaits(steps, "waiter", failing, true));
    Runtime::Tick(0.02f);
    // This happens in frame 1, one frame before the target breaks. The waiter would have caught
    // the error, but it is gone by then, so the error counts as untaken and is logged.
    Runtime::Destroy(waitingHost.node());
    Runtime::FlushDestroyed();
    for (int i = 0; i < 3; ++i) Runtime::Tick(0.02f);

    EXPECT_EQ(steps, (FailureSteps{"broke@2"}));
    // The waiter was ended by losing its host, which is a stop and not a failure.
    EXPECT_FALSE(waiter.failed());
    EXPECT_EQ(ErrorLinesWith("body broke"), 1);
}

TEST(RoutineFailure, AStoppedRoutineIsNotAFailure) {
    FailureHost& host = MakeFailureHost();
    FailureSteps steps;
    const RoutineHandle stopped = host.StartRoutine(Breaks(steps, 2));
    host.StopRoutine(stopped);
    Runtime::Tick(0.02f);
    // A stopped routine is done just as a failed one is; only failed() and error() tell the two
    // apart.
    EXPECT_TRUE(stopped.done());
    EXPECT_FALSE(stopped.failed());
    EXPECT_EQ(stopped.error(), nullptr);
}

}  // namespace
