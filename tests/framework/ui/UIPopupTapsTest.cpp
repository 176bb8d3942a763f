// A popup's controls take real taps only while it is fully there: not while it plays its hide
// animation (a second tap on its close button does nothing), and not before its tap delay has passed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/PopupAnimation.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/engine/Frames.h"
#include "tests/engine/ui/UIScene.h"
#include "tests/framework/ui/UITestElements.h"

namespace {

// Near the popup's centre, so its scale tweens keep both buttons under the finger.
constexpr Engine::Vec2 kOnAction{540, 910};
// The centre of the close button, laid out at {440, 1000} with size {200, 100}: 440 + 100 = 540
// and 1000 + 50 = 1050. The action button's centre follows in the same way, 860 + 50 = 910.
constexpr Engine::Vec2 kOnClose{540, 1050};

// Sets up an animated popup with two buttons on a canvas and feeds it touches through the engine's
// input, so a tap takes the same route through the event system as a real one.
class PopupTaps : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Scene::Active().CreateRoot("EventSystem").AddComponent<Engine::UI::EventSystem>();
        Engine::Node& canvas = EngineTest::AddCanvas("Popups");
        UITest::Built<UITest::TestPopupAnim> built = UITest::Build<UITest::TestPopupAnim>("Popup", true);
        built.node->AddComponent<Engine::UI::RectTransform>(Engine::UI::RectLayout::Stretch());
        auto& animator = built.node->AddComponent<Engine::Animator>();
        Engine::PopupAnimation::Install(animator);
        popup = &built.element;
        popup->animator = &animator;
        // Keeps the popup alive after it hides. The tests show the same instance again, and one
        // made on demand would be destroyed.
        popup->preCached = true;
        action = &EngineTest::AddImage(*built.node, "Action", {440, 860}, {200, 100})
                      .AddComponent<Engine::UI::Button>();
        action->onClick.Subscribe([this] { ++clicks; });
        popup->buttonClose = &EngineTest::AddImage(*built.node, "Close", {440, 1000}, {200, 100})
                                  .AddComponent<Engine::UI::Button>();
        // Gives the node to the canvas, leaving `built.node` empty, so the components and buttons
        // have to be added before this. The pointers saved above stay valid because the node
        // itself does not move.
        canvas.AddChild(std::move(built.node));
        // The popup was built active; hiding it here makes each test start from a closed popup and
        // open it with its own Show.
        popup->HideInstantly();
    }

    // Press and release each get a frame of their own, so the event system sees both phases. The
    // touches are cleared afterwards so that the release is not delivered again in later frames.
    static void TapAt(Engine::Vec2 at) {
        Engine::Input::SetTouches({{0, Engine::TouchPhase::Began, at}});
        Testing::Frame();
        Engine::Input::SetTouches({{0, Engine::TouchPhase::Ended, at}});
        Testing::Frame();
        Engine::Input::SetTouches({});
    }
    // Runs whole frames until at least `seconds` have passed, so it may overshoot by part of a
    // frame.
    static void FramesFor(double seconds) {
        const double until = Engine::Time::unscaledTime() + seconds;
        while (Engine::Time::unscaledTime() < until) Testing::Frame();
    }
    // The tap would land on `control` if the popup let it: what stops it is the popup, not geometry.
    static void ExpectUnder(Engine::Vec2 at, const Engine::UI::Button& control) {
        EXPECT_EQ(Engine::UI::EventSystem::ControlAt(at), &control) << "the finger misses the control";
    }

    UITest::TestPopupAnim* popup = nullptr;
    Engine::UI::Button* action = nullptr;
    int clicks = 0;  // of the action button
};

TEST_F(PopupTaps, AHidingPopupTakesNoTapsAndTakesThemAgainOnceShownAgain) {
    popup->Show();
    // Waits out the show animation, so that the first tap meets a popup that is fully there.
    FramesFor(Engine::PopupAnimation::kShowSeconds);
    TapAt(kOnAction);
    ASSERT_EQ(clicks, 1) << "a shown popup's control took no tap";

    TapAt(kOnClose);
    ASSERT_EQ(popup->closeClicks, 1);
    ASSERT_TRUE(popup->IsActive()) << "the hide animation should still be playing";
    // Checked before each tap during the hide, because a button that had shrunk away from the
    // finger would also leave the counts unchanged and prove nothing.
    ExpectUnder(kOnAction, *action);
    TapAt(kOnAction);
    ExpectUnder(kOnClose, *popup->buttonClose);
    TapAt(kOnClose);
    // The popup must still be active after both taps; otherwise they might have been ignored
    // simply because it was already closed.
    EXPECT_TRUE(popup->IsActive()) << "the hide ended before the taps were tried";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popup->closeClicks, 1) << "a second tap on the close button reached it while hiding";

    for (int frame = 0; frame < 60 && popup->IsActive(); ++frame) Testing::Frame();
    ASSERT_FALSE(popup->IsActive()) << "the hide animation did not end within a second";
    popup->Show();
    FramesFor(Engine::PopupAnimation::kShowSeconds);
    TapAt(kOnAction);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PopupTaps, TapsBeforeTheTapDelayArePassedOverAtEveryShow) {
    popup->tapDelaySeconds = 0.5f;
    // The second pass checks that the delay starts afresh with each Show. Clicks carry over, so
    // pass 0 expects 0 and then 1, and pass 1 expects 1 and then 2.
    for (int show = 0; show < 2; ++show) {
        popup->Show();
        TapAt(kOnAction);
        FramesFor(0.3);
        TapAt(kOnAction);
        EXPECT_EQ(clicks, show) << "a tap within the delay, show " << show;
        // Together with the 0.3 seconds above this makes 0.55, just past the 0.5 second delay, so
        // the next tap has to count.
        FramesFor(0.25);
        TapAt(kOnAction);
        EXPECT_EQ(clicks, show + 1) << "no tap after the delay, show " << show;
        popup->HideInstantly();
    }
}

}  // namespace
