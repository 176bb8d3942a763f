/*
 * Feeds hand-made touch lists to an input controller and counts the clicks it raises. The
 * controller keeps a held flag, updated in the frame step from touches that began or ended, and
 * raises clicks in the physics step. A click needs that flag, at least one current touch, no
 * block, and no touch over a UI object. Because physics runs first within a tick, a new touch
 * clicks from the next frame on, and a lifted one still clicks in the frame of its lift.
 */
#include "game/gameplay/InputController.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using Engine::Touch;
using Engine::TouchPhase;
using Gravlo::Gameplay::InputController;

namespace {

constexpr Engine::Vec2 kFreeSpot{540, 1400};
// Must lie inside the button built by AddButtonAndEventSystem, while kFreeSpot must lie outside
// it; y grows downwards.
constexpr Engine::Vec2 kButtonSpot{540, 200};

// An input controller counting its clicks; the touch list is set by hand for every frame.
class InputControllerClicks : public ::testing::Test {
protected:
    void SetUp() override {
        controller = &Engine::Scene::Active().CreateRoot("[INPUT]").AddComponent<InputController>();
        controller->OnClickEvent.Subscribe([this] { ++clicks; });
    }
    // One frame with exactly one physics step, seeing `touches`.
    void Frame(std::vector<Touch> touches) {
        // Set before the tick, so the physics step and the frame step of this frame both see the
        // same list.
        Engine::Input::SetTouches(std::move(touches));
        Engine::Runtime::Tick(Engine::Time::fixedDeltaTime());
    }
    // A button-sized raycast target near the top of the screen, on a canvas with a raycaster.
    void AddButtonAndEventSystem() {
        // The other tests run without an event system and still get clicks, so the controller also
        // works when there is none.
        Engine::Scene::Active().CreateRoot("[EVENT SYSTEM]").AddComponent<Engine::UI::EventSystem>();
        auto canvas = std::make_unique<Engine::Node>("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        canvas->AddComponent<Engine::UI::GraphicRaycaster>();
        Engine::Node& button = canvas->AddChild("Button");
        button.AddComponent<Engine::UI::RectTransform>(
            Engine::UI::RectLayout::At({0.5f, 0}, {300, 300}, {0, 200}));
        button.AddComponent<Engine::UI::Image>();
        Engine::Scene::Active().AddRoot(std::move(canvas));
    }

    InputController* controller = nullptr;
    int clicks = 0;
};

TEST_F(InputControllerClicks, TheLastTouchThatBeganOrEndedInAFrameDecidesTheHeldFlag) {
    struct Case {
        const char* label;
        std::vector<Touch> touches;
        bool heldBefore;
        bool heldAfter;
    };
    // Began sets the flag and Ended clears it; the other phases leave it alone. With two touches
    // the later entry wins, but just among those two phases: in "ended then moved" the Moved entry
    // is skipped and the Ended one clears the flag.
    const Case cases[] = {
        {"began", {{0, TouchPhase::Began, kFreeSpot}}, false, true},
        {"ended", {{0, TouchPhase::Ended, kFreeSpot}}, true, false},
        {"moved keeps it", {{0, TouchPhase::Moved, kFreeSpot}}, true, true},
        {"stationary keeps it clear", {{0, TouchPhase::Stationary, kFreeSpot}}, false, false},
        {"canceled keeps it", {{0, TouchPhase::Canceled, kFreeSpot}}, true, true},
        {"began then ended",
         {{0, TouchPhase::Began, kFreeSpot}, {1, TouchPhase::Ended, kFreeSpot}},
         false,
         false},
        {"ended then began",
         {{0, TouchPhase::Ended, kFreeSpot}, {1, TouchPhase::Began, kFreeSpot}},
         false,
         true},
        {"ended then moved",
         {{0, TouchPhase::Ended, kFreeSpot}, {1, TouchPhase::Moved, kFreeSpot}},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The controller is shared by the cases, so the flag is forced to the wanted state first.
        // Finger 9 appears in no case, and its dropping out of the next list does not change the
        // flag.
        Frame(c.heldBefore ? std::vector<Touch>{{9, TouchPhase::Began, kFreeSpot}}
                           : std::vector<Touch>{{9, TouchPhase::Ended, kFreeSpot}});
        ASSERT_EQ(controller->isTouchHolded(), c.heldBefore);
        Frame(c.touches);
        EXPECT_EQ(controller->isTouchHolded(), c.heldAfter);
    }
}

TEST_F(InputControllerClicks, RaisesOneClickPerPhysicsStepWhileAValidTouchIsHeld) {
    // The flag is set in the frame step, after that frame's physics steps.
    Frame({{0, TouchPhase::Began, kFreeSpot}});
    EXPECT_EQ(clicks, 0);
    // Five frames of one step each give five clicks.
    for (int frame = 0; frame < 5; ++frame) Frame({{0, TouchPhase::Stationary, kFreeSpot}});
    EXPECT_EQ(clicks, 5);
    Engine::Input::SetTouches({{0, TouchPhase::Stationary, kFreeSpot}});
    // A single tick that spans three physics steps raises three clicks, 5 + 3 = 8, which shows
    // that clicks follow steps and not frames.
    Engine::Runtime::Tick(3 * Engine::Time::fixedDeltaTime());
    EXPECT_EQ(clicks, 8);
}

TEST_F(InputControllerClicks, RaisesNothingWithoutATouchEvenWhenTheFlagIsStillSet) {
    Frame({{0, TouchPhase::Began, kFreeSpot}});
    // A touch list that empties without an Ended phase leaves the flag set.
    Frame({});
    // By now two physics steps have run with the flag set and an empty list, so the flag alone is
    // not enough for a click.
    Frame({});
    EXPECT_TRUE(controller->isTouchHolded());
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputControllerClicks, WithTwoFingersDownLiftingOneStopsTheClicks) {
    Frame({{0, TouchPhase::Began, kFreeSpot}});
    Frame({{0, TouchPhase::Stationary, kFreeSpot}, {1, TouchPhase::Began, kFreeSpot}});
    Frame({{0, TouchPhase::Stationary, kFreeSpot}, {1, TouchPhase::Stationary, kFreeSpot}});
    // This is 2: the second and third frames clicked, the first one came before the flag was set.
    const int before = clicks;
    Frame({{0, TouchPhase::Stationary, kFreeSpot}, {1, TouchPhase::Ended, kFreeSpot}});
    // Finger 0 is still down, but Stationary does not set the flag again, so a new Began would be
    // needed to resume.
    Frame({{0, TouchPhase::Stationary, kFreeSpot}});
    Frame({{0, TouchPhase::Stationary, kFreeSpot}});
    EXPECT_EQ(clicks, before + 1);  // the step of the frame in which the finger lifted still clicked
    EXPECT_FALSE(controller->isTouchHolded());
}

TEST_F(InputControllerClicks, BlockingStopsTheClicksAndUnlockingResumesAFingerNeverLifted) {
    Frame({{0, TouchPhase::Began, kFreeSpot}});
    controller->Block();
    EXPECT_TRUE(controller->isBlocked());
    Frame({{0, TouchPhase::Stationary, kFreeSpot}});
    Frame({{0, TouchPhase::Stationary, kFreeSpot}});
    EXPECT_EQ(clicks, 0);
    // Blocking holds back the clicks without clearing the flag, which is why the first step after
    // unlocking clicks with no new press.
    EXPECT_TRUE(controller->isTouchHolded());
    controller->Unlock();
    Frame({{0, TouchPhase::Stationary, kFreeSpot}});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputControllerClicks, AnAuthoredBlockHoldsFromTheStart) {
    // The constructor argument starts this controller blocked. The fixture's own controller sees
    // the same touches and acts as the control: it clicks once.
    auto& blocked = Engine::Scene::Active().CreateRoot("Blocked").AddComponent<InputController>(true);
    int blockedClicks = 0;
    blocked.OnClickEvent.Subscribe([&] { ++blockedClicks; });
    Frame({{0, TouchPhase::Began, kFreeSpot}});
    Frame({{0, TouchPhase::Stationary, kFreeSpot}});
    EXPECT_TRUE(blocked.isBlocked());
    EXPECT_EQ(blockedClicks, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputControllerClicks, NoTouchClicksWhileAnyTouchIsOverAUIObject) {
    AddButtonAndEventSystem();
    Frame({{0, TouchPhase::Began, kButtonSpot}});
    Frame({{0, TouchPhase::Stationary, kButtonSpot}});
    EXPECT_EQ(clicks, 0);
    // A second finger on free screen does not help while the first stays on the button.
    Frame({{0, TouchPhase::Stationary, kButtonSpot}, {1, TouchPhase::Began, kFreeSpot}});
    Frame({{0, TouchPhase::Stationary, kButtonSpot}, {1, TouchPhase::Stationary, kFreeSpot}});
    EXPECT_EQ(clicks, 0);
    // Finger 0 disappears without an Ended phase, so the flag stays set and the free finger alone
    // decides. Had it been sent as Ended, the flag would be cleared and no click would follow.
    Frame({{1, TouchPhase::Stationary, kFreeSpot}});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
