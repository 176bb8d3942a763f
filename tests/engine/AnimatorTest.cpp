/*
 * Drives Animators by hand: each test builds nodes in the active scene, adds states or installs
 * the popup animation, then ticks the runtime in fixed steps and reads the pose back from the
 * nodes. Entering the first state poses the node at once, while triggers and bools are only looked
 * at on the next tick. The tick that takes a transition starts the new state at time zero, so n
 * frames after a request the clip stands at n - 1 steps. Events reach the test through
 * subscribers, and some of those switch the node off while it is being animated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PopupAnimation.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;

namespace {

// Seconds per frame. The frame counts below rest on it: 5 frames are 0.1 s and 20 are 0.4 s, so
// changing the step means recounting them.
constexpr float kStep = 0.02f;

void Frames(int count) {
    for (int i = 0; i < count; ++i) Runtime::Tick(kStep);
}

// One axis is enough, because the clips here give scale as a single number.
float ScaleOf(const Node& node) {
    return node.transform().localScale().x;
}
// The node must have a CanvasGroup. The tests add none themselves; it is there once the popup
// animation has been installed.
float AlphaOf(const Node& node) {
    return node.GetComponent<UI::CanvasGroup>()->alpha;
}

// A popup-like node: the standard show and hide states, and a receiver counting the hidden event.
class PopupAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        popup = &Scene::Active().CreateRoot("Popup");
        animator = &popup->AddComponent<Animator>();
        PopupAnimation::Install(*animator);
        // Switching the node off from inside its own event is part of what is tested: the animator
        // has to cope with losing its node in the middle of a tick.
        animator->OnAnimationEvent(PopupAnimation::kHiddenEvent).Subscribe([this] {
            ++hiddenEvents;
            popup->SetActive(false);  // as the popup's own handler hides it
        });
        // Each test of this fixture thus begins 0.02 s into the show.
        Frames(1);
    }

    // Only sets the trigger; the state changes on the next tick.
    void Hide() { animator->SetTrigger(PopupAnimation::kHideTrigger); }

    Node* popup = nullptr;
    Animator* animator = nullptr;
    int hiddenEvents = 0;
};

TEST_F(PopupAnimatorTest, ShowStartsSmallAndTransparentAndSettlesAfterAQuarterSecond) {
    // A second node is needed because the fixture's popup has already played one frame. The start
    // pose is read before any tick, so Install itself has to apply it.
    Node& fresh = Scene::Active().CreateRoot("Fresh");
    PopupAnimation::Install(fresh.AddComponent<Animator>());
    EXPECT_FLOAT_EQ(ScaleOf(fresh), 0.85f);
    EXPECT_FLOAT_EQ(AlphaOf(fresh), 0.0f);

    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // The overshoot lies somewhere inside the show, so the peak is gathered frame by frame;
        // the last frame alone would show just the settled 1.
        largest = std::max(largest, ScaleOf(fresh));
    }
    EXPECT_GT(largest, 1.0f);  // a slight overshoot
    EXPECT_LT(largest, 1.05f);
    EXPECT_FLOAT_EQ(ScaleOf(fresh), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(fresh), 1.0f);
}

TEST_F(PopupAnimatorTest, HideShrinksFadesAndEndsWithTheEventExactlyOnce) {
    // 0.4 s lets the quarter-second show finish, so the hide starts from full scale and full
    // alpha.
    Frames(20);
    Hide();
    // The first of these frames takes the transition and the other four advance 4 x 0.02 s.
    Frames(5);  // 0.08 s into the hide
    EXPECT_EQ(animator->currentState(), PopupAnimation::kHideState);
    EXPECT_LT(ScaleOf(*popup), 1.0f);
    EXPECT_LT(AlphaOf(*popup), 1.0f);
    EXPECT_EQ(hiddenEvents, 0);

    Frames(6);  // 0.2 s
    EXPECT_EQ(hiddenEvents, 1);
    EXPECT_FALSE(popup->activeSelf());
    // The last pose was written before the event switched the node off, and it stays on the
    // inactive node.
    EXPECT_FLOAT_EQ(ScaleOf(*popup), 0.9f);
    EXPECT_FLOAT_EQ(AlphaOf(*popup), 0.0f);
}

// With its panel named, a popup's backdrop covers the screen from the first frame at full strength;
// only the panel pops in, and both fade out together.
TEST(PopupAnimatorWithPanel, DimsTheWholeScreenFromTheFirstFrameAndPopsOnlyThePanel) {
    Node& popup = Scene::Active().CreateRoot("Popup");
    Node& dim = popup.AddChild("Dim");
    Node& panel = popup.AddChild("Panel");
    auto& animator = popup.AddComponent<Animator>();
    // The children are added before this call because the panel is looked up by name during the
    // install.
    PopupAnimation::Install(animator, "Panel");
    EXPECT_FLOAT_EQ(ScaleOf(popup), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(popup), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(dim), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(panel), 0.85f);
    EXPECT_FLOAT_EQ(AlphaOf(panel), 0.0f);

    Frames(20);
    EXPECT_FLOAT_EQ(ScaleOf(panel), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(panel), 1.0f);
    int hidden = 0;
    animator.OnAnimationEvent(PopupAnimation::kHiddenEvent).Subscribe([&] { ++hidden; });
    animator.SetTrigger(PopupAnimation::kHideTrigger);
    Frames(5);
    // The hide fades the root's group, which takes in the backdrop, but scales the panel alone.
    EXPECT_LT(AlphaOf(popup), 1.0f) << "the backdrop fades with the panel";
    EXPECT_LT(ScaleOf(panel), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(popup), 1.0f) << "the backdrop never shrinks";
    Frames(10);
    EXPECT_EQ(hidden, 1);

    // Shown again (its state forgotten with the node), it starts whole, not faded out.
    popup.SetActive(false);
    // The hide left the root's alpha at 0, so the show has to write 1 back to it as well as posing
    // the panel. Both happen on activation, without a tick.
    popup.SetActive(true);
    EXPECT_FLOAT_EQ(AlphaOf(popup), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(panel), 0.85f);
}

TEST(PopupAnimatorWithPanel, NamesAPanelItDoesNotHaveInTheLog) {
    Node& popup = Scene::Active().CreateRoot("Popup");
    PopupAnimation::Install(popup.AddComponent<Animator>(), "Panel");
    // The error is there straight after the install, before any frame has run.
    EXPECT_TRUE(Log::Contains(Log::Level::Error,
                              "Animator on 'Popup': state 'Show' animates 'Panel', which is not below it"));
    Frames(3);  // and plays on without it
    EXPECT_FLOAT_EQ(AlphaOf(popup), 1.0f);
}

TEST_F(PopupAnimatorTest, EventAtTheEndFiresOnceEvenWhenNobodyDeactivatesTheNode) {
    // Removes the fixture's handler, which would switch the node off. The popup now stays active
    // at the end of its hide for the rest of the 50 frames, a full second, and must not raise the
    // event again.
    animator->OnAnimationEvent(PopupAnimation::kHiddenEvent).Clear();
    int events = 0;
    animator->OnAnimationEvent(PopupAnimation::kHiddenEvent).Subscribe([&] { ++events; });
    Hide();
    Frames(50);
    EXPECT_EQ(events, 1);
}

TEST_F(PopupAnimatorTest, TriggerSetAgainWhileSetCausesOneTransition) {
    // A trigger is a flag, not a counter: two calls before a tick leave one request, and the
    // transition clears it.
    Hide();
    Hide();
    EXPECT_TRUE(animator->IsTriggerSet(PopupAnimation::kHideTrigger));
    Frames(1);
    EXPECT_EQ(animator->currentState(), PopupAnimation::kHideState);
    EXPECT_FALSE(animator->IsTriggerSet(PopupAnimation::kHideTrigger));  // consumed
    Frames(20);
    EXPECT_EQ(hiddenEvents, 1);
}

TEST_F(PopupAnimatorTest, TriggerSetDuringHideIsForgottenWhenTheNodeIsHidden) {
    Hide();
    // The first frame consumes the trigger and enters the hide, the second plays 0.02 s of it.
    Frames(2);
    Hide();  // no transition leaves Hide on it, so it stays set ...
    EXPECT_TRUE(animator->IsTriggerSet(PopupAnimation::kHideTrigger));
    Frames(20);
    EXPECT_EQ(hiddenEvents, 1);

    // Had the trigger outlived the node's deactivation, the popup would start hiding again on its
    // first tick and a second event would be counted.
    popup->SetActive(true);  // ... until the node goes away: showing again pops in, it does not hide
    EXPECT_FALSE(animator->IsTriggerSet(PopupAnimation::kHideTrigger));
    Frames(20);
    EXPECT_EQ(animator->currentState(), PopupAnimation::kShowState);
    EXPECT_FLOAT_EQ(ScaleOf(*popup), 1.0f);
    EXPECT_EQ(hiddenEvents, 1);
}

TEST_F(PopupAnimatorTest, SpeedZeroFreezesPoseEventsAndTransitions) {
    // With the frame from SetUp this is 0.08 s into the show, a pose between start and end, so a
    // clip that kept moving would be noticed.
    Frames(3);
    const float frozen = ScaleOf(*popup);
    animator->speed = 0;
    // Set while frozen, the trigger waits instead of being lost: it is taken once the speed is
    // back at 1.
    Hide();
    Frames(30);
    EXPECT_FLOAT_EQ(ScaleOf(*popup), frozen);
    EXPECT_EQ(animator->currentState(), PopupAnimation::kShowState);

    animator->speed = 1;
    // One frame for the transition and 14 x 0.02 = 0.28 s of play, more than the 0.2 s the hide
    // needs.
    Frames(15);
    EXPECT_EQ(hiddenEvents, 1);
}

TEST_F(PopupAnimatorTest, DoubleSpeedFinishesInHalfTheTime) {
    animator->speed = 2;
    Hide();
    // One frame goes to the transition; the other five advance 0.04 s each.
    Frames(6);  // 0.1 s of game time, 0.2 s of animation
    EXPECT_EQ(hiddenEvents, 1);
}

TEST_F(PopupAnimatorTest, FollowsScaledTimeUnlessToldOtherwise) {
    const float before = ScaleOf(*popup);
    // The tick still passes 0.02 s, but scaled time stands still, and the animator follows that by
    // default.
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_FLOAT_EQ(ScaleOf(*popup), before);

    // The time scale is still 0 here, so reaching full scale shows that the animator now runs on
    // the unscaled step.
    animator->useUnscaledTime = true;
    Frames(20);
    EXPECT_FLOAT_EQ(ScaleOf(*popup), 1.0f);
}

// Three states without transitions; each test adds those it needs. The first state added is the
// one the animator starts in. Idle keeps its scale at 1 but lasts 0.1 s, which gives an exit time
// something to wait for, and Done has an empty clip.
class AnimatorStates : public ::testing::Test {
protected:
    void SetUp() override {
        node = &Scene::Active().CreateRoot("Node");
        animator = &node->AddComponent<Animator>();
        animator->AddState("Idle", AnimationClip().Scale(1, 1, 0.1f));
        animator->AddState("Big", AnimationClip().Scale(1, 2, 0.1f));
        animator->AddState("Done", AnimationClip());
    }

    Node* node = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorStates, BoolTransitionsGoBothWays) {
    // Naming a parameter in a condition is what declares it; SetBool and SetTrigger report names
    // that no transition uses.
    animator->AddTransition("Idle", "Big", {Animator::Condition::Bool("open", true)});
    animator->AddTransition("Big", "Idle", {Animator::Condition::Bool("open", false)});
    Frames(3);
    EXPECT_EQ(animator->currentState(), "Idle");

    animator->SetBool("open", true);
    // One frame for the transition and 0.18 s of play, past the end of the 0.1 s clip, where the
    // scale holds at 2.
    Frames(10);
    EXPECT_EQ(animator->currentState(), "Big");
    EXPECT_FLOAT_EQ(ScaleOf(*node), 2.0f);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("open")));  // a bool is not consumed

    animator->SetBool(Animator::StringToHash("open"), false);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorStates, ExitTimeMovesOnWhenTheClipHasPlayed) {
    // Conditions are checked before the clip advances. The fifth frame brings it to 0.1 s, and
    // only the sixth finds it finished.
    animator->AddTransition("Idle", "Big", {Animator::Condition::ExitTime()});
    Frames(5);  // 0.1 s: the clip has just ended
    EXPECT_EQ(animator->currentState(), "Idle");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Big");
}

TEST_F(AnimatorStates, AllConditionsOfATransitionMustHold) {
    // The conditions are joined by "and". A trigger is consumed only when the whole transition is
    // taken, so "go" waits here until "ready" is true.
    animator->AddTransition("Idle", "Big",
                            {Animator::Condition::Trigger("go"), Animator::Condition::Bool("ready", true)});
    animator->SetTrigger("go");
    Frames(3);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("go"));

    animator->SetBool("ready", true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Big");
    EXPECT_FALSE(animator->IsTriggerSet("go"));
}

TEST_F(AnimatorStates, TriggerByIdIsTheSameAsByName) {
    animator->AddTransition("Idle", "Done", {Animator::Condition::Trigger("finish")});
    animator->SetTrigger(Animator::StringToHash("finish"));
    EXPECT_TRUE(animator->IsTriggerSet("finish"));
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Done");
}

TEST_F(AnimatorStates, UndeclaredParameterIsReportedAndChangesNothing) {
    animator->SetTrigger("nope");
    animator->SetBool("alsoNope", true);
    EXPECT_TRUE(Log::Contains(Log::Level::Error, "Animator on 'Node': no trigger parameter 'nope'"));
    // "Idle" is a state, not a parameter, so its hash is unknown to SetBool. An id cannot be
    // turned back into a name, which is why the message shows the number.
    animator->SetBool(Animator::StringToHash("Idle"), true);
    EXPECT_TRUE(Log::Contains(Log::Level::Error, "Animator on 'Node': no bool parameter #" +
                                                     std::to_string(Animator::StringToHash("Idle"))));
    EXPECT_FALSE(animator->GetBool("alsoNope"));
    Frames(2);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorStates, RejectsUnknownStatesAndRepeatedNames) {
    // Mistakes in building the state graph throw, unlike unknown parameters, which are logged and
    // ignored.
    EXPECT_THROW(animator->AddTransition("Idle", "Missing", {}), std::invalid_argument);
    EXPECT_THROW(animator->AddState("Idle", AnimationClip()), std::invalid_argument);
}

TEST(Animator, EventWithoutReceiverIsReported) {
    Node& node = Scene::Active().CreateRoot("Lonely");
    // 0.05 s falls between the steps at 0.04 and 0.06, so the event has to be raised by the step
    // that passes it, not on an exact match.
    node.AddComponent<Animator>().AddState("Only", AnimationClip().Event(0.05f, "Ping"));
    Frames(5);
    EXPECT_TRUE(Log::Contains(Log::Level::Error,
                              "Animation event 'Ping' of state 'Only' on 'Lonely' has no receiver"));
}

TEST(Animator, LoopingClipRaisesItsEventsEveryLap) {
    Node& node = Scene::Active().CreateRoot("Star");
    Animator& animator = node.AddComponent<Animator>();
    std::vector<std::string> events;
    animator.OnAnimationEvent("start").Subscribe([&] { events.push_back("start"); });
    animator.OnAnimationEvent("peak").Subscribe([&] { events.push_back("peak"); });
    // The second tween starts at 0.1 s, where the first ends, so a lap lasts 0.2 s.
    animator.AddState("Pulse", AnimationClip()
                                   .Scale(1, 1.1f, 0.1f)
                                   .Scale(1.1f, 1, 0.1f, Ease::Linear, 0.1f)
                                   .Event(0, "start")
                                   .Event(0.1f, "peak")
                                   .Loop());
    Frames(1);   // the state's first step includes its first instant
    Frames(19);  // 0.4 s in all: two laps
    // The events fall at 0, 0.1, 0.2, 0.3 and 0.4 s. The moment where two laps meet raises "start"
    // once, and the last one opens the third lap.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "peak", "start", "peak", "start"}));
    EXPECT_NEAR(ScaleOf(node), 1.0f, 1e-4f);
}

TEST(Animator, PositionMovesTheAnchoredPositionOfAUINode) {
    Node& node = Scene::Active().CreateRoot("Banner");
    auto& rect = node.AddComponent<UI::RectTransform>();
    node.AddComponent<Animator>().AddState("Slide", AnimationClip().Position({0, -200, 0}, {0, 0, 0}, 0.1f));
    // Read before any tick: adding the state already applies its first pose, which is why the
    // RectTransform is added before the animator.
    EXPECT_FLOAT_EQ(rect.layout.anchoredPosition.y, -200);
    Frames(10);
    EXPECT_FLOAT_EQ(rect.layout.anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(node.transform().localPosition().y, 0);
}

TEST(AnimationClip, SamplesTheLatestStartedTween) {
    // The last argument is the start time, so the tweens run from 1 to 2 s and from 3 to 4 s.
    // Before the first, its start value 1 applies; in the gap at 2.5 s its end value 2 holds; at
    // 3.5 s the second is halfway, at 2.5; after the end 3 stays.
    const AnimationClip clip =
        AnimationClip().Scale(1, 2, 1, Ease::Linear, 1).Scale(2, 3, 1, Ease::Linear, 3);
    EXPECT_FLOAT_EQ(clip.length(), 4);
    for (const auto& [time, scale] :
         {std::pair{0.0f, 1.0f}, {1.5f, 1.5f}, {2.5f, 2.0f}, {3.5f, 2.5f}, {9.0f, 3.0f}})
        EXPECT_FLOAT_EQ(clip.Sample(AnimatedProperty::Scale, time)->x, scale) << time;
    // A property without a tween yields no value, which tells it apart from one animated to zero.
    EXPECT_FALSE(clip.Sample(AnimatedProperty::Alpha, 1).has_value());
}

}  // namespace
