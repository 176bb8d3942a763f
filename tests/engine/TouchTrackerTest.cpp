/*
 * Checks how raw touch events, which may arrive at any moment, become one list of touches per
 * frame. Scripts feed events to a tracker and compare the list of each frame as text, covering
 * phase changes, taps shorter than a frame and events for unknown fingers. The last tests connect
 * a tracker to Input, which takes a new list from its source at each tick and keeps its list when
 * there is no source.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/TouchTracker.h"

using namespace Engine;

namespace {

using Strings = std::vector<std::string>;

// Gives lines such as "0 Began 10,20": finger, phase and position, with the fractions of the
// coordinates cut off.
std::string Describe(const Touch& touch) {
    // Indexed by the numeric value of the phase, so the order must match the TouchPhase
    // enumeration.
    static const char* const names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return std::to_string(touch.fingerId) + " " + names[static_cast<int>(touch.phase)] + " " +
           std::to_string(static_cast<int>(touch.position.x)) + "," +
           std::to_string(static_cast<int>(touch.position.y));
}

Strings Describe(const std::vector<Touch>& touches) {
    Strings lines;
    for (const Touch& touch : touches) lines.push_back(Describe(touch));
    return lines;
}

// Raw events arriving before a frame, then the list that frame must show.
struct Frame {
    std::function<void(TouchTracker&)> events;
    Strings expected;
};

// The frames of a script play in order on one tracker, so each expected list depends on the events
// of the frames before it.
struct Script {
    const char* name;
    std::vector<Frame> frames;
};

class TouchTrackerPhases : public ::testing::TestWithParam<Script> {};

TEST_P(TouchTrackerPhases, ProduceTheListOfEachFrame) {
    TouchTracker tracker;
    int index = 0;
    for (const Frame& frame : GetParam().frames) {
        // The events may be left empty, and calling an empty std::function would throw.
        if (frame.events) frame.events(tracker);
        // Asking for the list also moves the tracker on, since Began becomes Stationary in the
        // next one. It must therefore be called exactly once per frame.
        EXPECT_EQ(Describe(tracker.NextFrame()), frame.expected) << GetParam().name << ", frame " << index;
        ++index;
    }
}

// A frame without events. Fingers that are still down must be listed all the same.
const auto nothing = [](TouchTracker&) {};

INSTANTIATE_TEST_SUITE_P(Scripts, TouchTrackerPhases,
                         ::testing::Values(Script{"held then lifted",
                                                  {{[](TouchTracker& t) {
                                                        // Began is shown for one frame only. Without further
                                                        // events the finger then counts as Stationary at the
                                                        // same place.
                                                        t.Press(0, {10, 20});
                                                    },
                                                    {"0 Began 10,20"}},
                                                   {nothing, {"0 Stationary 10,20"}},
                                                   {[](TouchTracker& t) {
                                                        // The new position stays after the move: the quiet
                                                        // frame that follows and the final Ended both report
                                                        // 15,25.
                                                        t.Move(0, {15, 25});
                                                    },
                                                    {"0 Moved 15,25"}},
                                                   {nothing, {"0 Stationary 15,25"}},
                                                   {[](TouchTracker& t) { t.Release(0); }, {"0 Ended 15,25"}},
                                                   {nothing, {}}}},
                                           Script{"two fingers, one lifted",
                                                  {{[](TouchTracker& t) {
                                                        t.Press(0, {1, 1});
                                                    },
                                                    {"0 Began 1,1"}},
                                                   {[](TouchTracker& t) {
                                                        // A finger without news stays in the list as
                                                        // Stationary when another one changes, and the
                                                        // earlier press comes first.
                                                        t.Press(1, {2, 2});
                                                    },
                                                    {"0 Stationary 1,1", "1 Began 2,2"}},
                                                   {[](TouchTracker& t) { t.Release(0); },
                                                    {"0 Ended 1,1", "1 Stationary 2,2"}},
                                                   {nothing, {"1 Stationary 2,2"}}}},
                                           Script{"press and release between two frames",
                                                  {{[](TouchTracker& t) {
                                                        // Both events fall before the same frame. They are
                                                        // spread over two frames so that a quick tap still
                                                        // shows its beginning and its end.
                                                        t.Press(3, {5, 5});
                                                        t.Release(3);
                                                    },
                                                    {"3 Began 5,5"}},
                                                   {nothing, {"3 Ended 5,5"}},
                                                   {nothing, {}}}},
                                           Script{"pressed again before the end was shown",
                                                  {{[](TouchTracker& t) {
                                                        t.Press(0, {1, 1});
                                                    },
                                                    {"0 Began 1,1"}},
                                                   {[](TouchTracker& t) {
                                                        // A finger has one entry per frame, so the end of
                                                        // the old touch is shown first, at 1,1. The new
                                                        // press waits a frame and then appears as Began at
                                                        // 9,9.
                                                        t.Release(0);
                                                        t.Press(0, {9, 9});
                                                    },
                                                    {"0 Ended 1,1"}},
                                                   {nothing, {"0 Began 9,9"}},
                                                   {nothing, {"0 Stationary 9,9"}}}},
                                           Script{"canceled by the system",
                                                  {{[](TouchTracker& t) {
                                                        // A canceled touch stays in the list for one last
                                                        // frame, as a lifted one does, but with its own
                                                        // phase.
                                                        t.Press(0, {1, 1});
                                                    },
                                                    {"0 Began 1,1"}},
                                                   {[](TouchTracker& t) { t.Cancel(0); }, {"0 Canceled 1,1"}},
                                                   {nothing, {}}}},
                                           Script{"events for a finger that is not down are ignored",
                                                  {{[](TouchTracker& t) {
                                                        // Finger 4 was never pressed, so neither event may
                                                        // create an entry.
                                                        t.Move(4, {1, 1});
                                                        t.Release(4);
                                                    },
                                                    {}}}}),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces or commas in the names of
                             // parameterised tests, so "two fingers, one lifted" becomes
                             // "two_fingers__one_lifted".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ' || ch == ',') ch = '_';
                             return name;
                         });

TEST(Input, TakesEachFramesTouchesFromItsSourceAtTheStartOfTheFrame) {
    TouchTracker tracker;
    Input::SetSource(&tracker);
    tracker.Press(0, {100, 200});
    // The press has reached the tracker, but Input shows it only after the next tick, so the list
    // stays the same throughout a frame.
    EXPECT_TRUE(Input::touches().empty());
    Runtime::Tick(0.016f);
    EXPECT_EQ(Describe(Input::touches()), Strings{"0 Began 100,200"});
    tracker.Release(0);
    Runtime::Tick(0.016f);
    EXPECT_EQ(Describe(Input::touches()), Strings{"0 Ended 100,200"});
    Runtime::Tick(0.016f);
    // The ended touch was listed in the previous frame and must not appear a second time.
    EXPECT_TRUE(Input::touches().empty());
}

TEST(Input, KeepsASetListWhenNoSourceIsInstalled) {
    // With no source to ask, the ticks leave this list as it is, so a test can set touches by hand
    // and run several frames with them.
    Input::SetTouches({{0, TouchPhase::Stationary, {1, 2}}});
    Runtime::Tick(0.016f);
    Runtime::Tick(0.016f);
    EXPECT_EQ(Describe(Input::touches()), Strings{"0 Stationary 1,2"});
}

}  // namespace
