/*
 * Drives the UI event system with scripted touches and checks which of them become clicks, presses
 * and toggle changes. Each step sets the touches for one frame and then ticks the runtime, so a
 * tap takes two frames: one in which the finger begins and one in which it ends. The fixture
 * builds an event system, a canvas and a button, and a shared listener counts what the controls
 * report. The toggle fixture builds on it and adds a second control to the same canvas. Tests that
 * leave out the tick check that the effect is there at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "support/engine/Frames.h"
#include "tests/engine/ui/UIScene.h"

using namespace Engine;
using namespace Engine::UI;
using EngineTest::AddCanvas;
using EngineTest::AddImage;

namespace {

using Testing::kFrame;
// The button covers x 100 to 300 and y 100 to 200, so (150, 150) is inside it and (900, 1500) is
// far outside.
constexpr Vec2 kOnButton{150, 150};
constexpr Vec2 kOffButton{900, 1500};

// Counts clicks and keeps the toggle values in the order they arrive, so a test can check both how
// often and with what it was called.
struct Listener : Engine::Object {
    int clicks = 0;
    std::vector<bool> values;
    void OnClick() { ++clicks; }
    void OnValue(bool value) { values.push_back(value); }
};

class EventSystemTest : public ::testing::Test {
protected:
    // The tick at the end lets the new components start, so the first touch of a test already
    // meets a running event system and button.
    void SetUp() override {
        eventSystemNode = &Scene::Active().CreateRoot("EventSystem");
        eventSystem = &eventSystemNode->AddComponent<EventSystem>();
        canvas = &AddCanvas("Canvas");
        Node& buttonNode = AddImage(*canvas, "Button", {100, 100}, {200, 100});
        button = &buttonNode.AddComponent<Button>();
        button->onClick.Subscribe(&listener, &Listener::OnClick);
        Runtime::Tick(kFrame);  // components start
    }

    // Runs one frame with exactly these touches. They replace the previous set before the tick,
    // and the default empty list means that no finger is down.
    static void Frame(std::vector<Touch> touches = {}) {
        Input::SetTouches(std::move(touches));
        Runtime::Tick(kFrame);
    }
    // A press in one frame and a release in the next, with no held frame between. The release
    // point may differ from the press point, as when a finger slides off a control.
    static void Tap(Vec2 at, Vec2 releasedAt, int finger = 0) {
        Frame({{finger, TouchPhase::Began, at}});
        Frame({{finger, TouchPhase::Ended, releasedAt}});
    }

    Node* eventSystemNode = nullptr;
    EventSystem* eventSystem = nullptr;
    Node* canvas = nullptr;
    Button* button = nullptr;
    Listener listener;
};

TEST_F(EventSystemTest, ClicksAButtonPressedAndReleasedInConsecutiveFrames) {
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(EventSystemTest, ClicksOnlyWhenPressAndReleaseAreOnTheSameControl) {
    Tap(kOnButton, kOffButton);
    // The two taps are the two halves of the rule: first pressed on the button and released off
    // it, then the reverse. Neither may count.
    Tap(kOffButton, kOnButton);
    EXPECT_EQ(listener.clicks, 0);
}

TEST_F(EventSystemTest, CanceledTouchDoesNotClick) {
    Frame({{0, TouchPhase::Began, kOnButton}});
    // The cancel comes at the same point where a normal end would click, so only the phase makes
    // the difference. It must also clear the pressed state.
    Frame({{0, TouchPhase::Canceled, kOnButton}});
    EXPECT_EQ(listener.clicks, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(EventSystemTest, ClicksThroughALabelOnTheButton) {
    // The label is a child image as large as the button, so the finger lands on the label and the
    // click has to reach the button above it in the tree.
    Node& label = EngineTest::AddImage(button->node(), "Label", {0, 0}, {200, 100});
    label.GetComponent<Image>()->color = Render::Color::Clear();
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(EventSystemTest, HeldFingerClicksOnceWhenReleased) {
    Frame({{0, TouchPhase::Began, kOnButton}});
    for (int i = 0; i < 5; ++i) Frame({{0, TouchPhase::Stationary, kOnButton}});
    EXPECT_EQ(listener.clicks, 0);
    Frame({{0, TouchPhase::Ended, kOnButton}});
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(EventSystemTest, DisabledEventSystemBlocksClicks) {
    eventSystem->SetEnabled(false);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 0);

    eventSystem->SetEnabled(true);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(EventSystemTest, DisablingDuringAPressDropsThePress) {
    Frame({{0, TouchPhase::Began, kOnButton}});
    // No frame runs between disabling and the next check, so the press must be dropped by the
    // disabling itself. Enabling again does not bring it back: the end of the touch finds no press
    // to complete.
    eventSystem->SetEnabled(false);
    EXPECT_FALSE(button->isPressed());
    eventSystem->SetEnabled(true);
    Frame({{0, TouchPhase::Ended, kOnButton}});
    EXPECT_EQ(listener.clicks, 0);
}

TEST_F(EventSystemTest, StaysCurrentWhileDisabled) {
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), eventSystem);
    Runtime::Destroy(*eventSystemNode);
    // Destruction is deferred, so the queue is flushed before checking that the current event
    // system is gone.
    Runtime::FlushDestroyed();
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(EventSystemTest, NonInteractableButtonIgnoresTaps) {
    button->interactable = false;
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 0);
}

TEST_F(EventSystemTest, AGroupThatIsNotInteractableStopsTheTapsOfEveryControlBelowIt) {
    // The group sits on the canvas, the button's parent, while the button's own flag stays true.
    // IsInteractable must therefore take the ancestors into account.
    auto& group = canvas->AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 0);
    EXPECT_FALSE(button->IsInteractable());

    // Turned off between the press and the release, it still stops the click.
    group.interactable = true;
    Frame({{0, TouchPhase::Began, kOnButton}});
    group.interactable = false;
    Frame({{0, TouchPhase::Ended, kOnButton}});
    EXPECT_EQ(listener.clicks, 0);

    group.interactable = true;
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(EventSystemTest, AnswersWhetherAFingerIsOverTheUI) {
    // No tick follows, so the answers come from the touches as they stand now. Finger 0 is over
    // the button and finger 1 is over nothing.
    Input::SetTouches({{0, TouchPhase::Stationary, kOnButton}, {1, TouchPhase::Began, kOffButton}});
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(1));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(7));  // no such finger

    // The touches are unchanged, so a canvas that is switched off must stop counting as UI without
    // a frame in between.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, ButtonShrinksWhilePressedAndGrowsBackOverATenthOfASecond) {
    // A starting scale of 2 shows that the shrink works from the button's own scale and not from
    // 1: the press takes it to 1.9, and the release must lead back to 2.
    button->transform().SetLocalScale({2, 2, 2});
    Frame({{0, TouchPhase::Began, kOnButton}});
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.9f);

    Frame({{0, TouchPhase::Ended, kOnButton}});
    // The frame of the release already grows the button by a part, so the scale lies strictly
    // between the pressed 1.9 and the full 2.
    const float releasing = button->transform().localScale().x;
    EXPECT_GT(releasing, 1.9f);
    EXPECT_LT(releasing, 2.0f);

    // With the frame of the release, nine frames have now run, enough to finish growing back to
    // exactly 2.
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 2.0f);
}

TEST_F(EventSystemTest, ButtonGetsItsScaleBackWhenDisabledWhilePressed) {
    Frame({{0, TouchPhase::Began, kOnButton}});
    // No frame runs after this, so the scale has to be restored while the node is being
    // deactivated and cannot wait for the grow-back.
    button->node().SetActive(false);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(EventSystemTest, ListenerAddedTwiceIsCalledTwiceAndRemovedOneAtATime) {
    // SetUp has already subscribed the same object and method, so this makes two entries. One tap
    // then counts 2, a tap after one removal brings the total to 3, and after the second removal
    // it stays at 3.
    button->onClick.Subscribe(&listener, &Listener::OnClick);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 2);

    button->onClick.Unsubscribe(&listener, &Listener::OnClick);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 3);

    button->onClick.Unsubscribe(&listener, &Listener::OnClick);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(listener.clicks, 3);
}

TEST_F(EventSystemTest, ClickHandlerThatDisablesTheEventSystemIsSafe) {
    // A lambda has no object and method to be found by, so its subscription is removed through the
    // token.
    const auto token = button->onClick.Subscribe([this] { eventSystem->SetEnabled(false); });
    Frame({{0, TouchPhase::Began, kOnButton}, {1, TouchPhase::Began, kOnButton}});
    // Both fingers end in the same frame. The first click switches the event system off while that
    // frame's touches are still being handled, and the second finger must then give no click,
    // which leaves the count at 1.
    Frame({{0, TouchPhase::Ended, kOnButton}, {1, TouchPhase::Ended, kOnButton}});
    EXPECT_EQ(listener.clicks, 1);
    button->onClick.Unsubscribe(token);
}

class ToggleTest : public EventSystemTest {
protected:
    // The base set-up comes first because the canvas it creates is the toggle's parent. The
    // graphic is assigned before the tick that starts the toggle.
    void SetUp() override {
        EventSystemTest::SetUp();
        Node& toggleNode = AddImage(*canvas, "Toggle", {500, 500}, {100, 100});
        checkmark = AddImage(toggleNode, "Checkmark", {10, 10}, {80, 80}).GetComponent<Image>();
        // The toggle begins switched on, so the first click in these tests turns it off.
        toggle = &toggleNode.AddComponent<Toggle>(true);
        toggle->graphic = checkmark;
        toggle->onValueChanged.Subscribe(&listener, &Listener::OnValue);
        Runtime::Tick(kFrame);
    }

    Image* checkmark = nullptr;
    Toggle* toggle = nullptr;
};

TEST_F(ToggleTest, ClickFlipsItAndNotifies) {
    // (550, 550) is inside both the toggle, 500 to 600, and its checkmark, 510 to 590. The first
    // tap hides the checkmark, so the second one has to work without it.
    Tap({550, 550}, {550, 550});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(checkmark->enabled());
    Tap({550, 550}, {550, 550});
    EXPECT_TRUE(checkmark->enabled());
    EXPECT_EQ(listener.values, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, NotifiesOnlyWhenTheValueChanges) {
    // The toggle is already on, so this changes nothing and must stay silent.
    toggle->SetIsOn(true);
    EXPECT_TRUE(listener.values.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(listener.values, (std::vector<bool>{false}));
}

TEST_F(ToggleTest, SetWithoutNotifyChangesValueAndGraphicSilently) {
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(checkmark->enabled());
    EXPECT_TRUE(listener.values.empty());
}

}  // namespace
