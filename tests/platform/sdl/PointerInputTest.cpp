/*
 * Sends made-up SDL mouse and finger events through PointerInput and reads the touches the game
 * would get from its tracker, one frame at a time. Events change nothing visible until the next
 * frame is taken, so the tests alternate between handling and reading. They cover the mapping to
 * reference pixels, finger numbering, duplicate events and cancelling.
 */
#include "platform/sdl/PointerInput.h"

#include <gtest/gtest.h>

#include "engine/Input.h"

namespace {

using Engine::TouchPhase;
using Platform::Sdl::PointerInput;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Takes the position as fractions of the window, as SDL reports it, unlike the mouse helpers,
// which take window points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class PointerInputTest : public ::testing::Test {
protected:
    // A 540×960 window on a 2× screen: the renderer has 1080×1920 pixels.
    void SetUp() override { input.SetGeometry(540, 960, 1080, 1920); }

    // Every call moves the tracker on by a frame, so a touch that has ended is seen in one call
    // and gone in the next.
    const std::vector<Engine::Touch>& Frame() { return input.tracker().NextFrame(); }

    PointerInput input;
};

TEST_F(PointerInputTest, TheLeftMouseButtonIsFingerZeroInReferencePixels) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].fingerId, 0);
    EXPECT_EQ(frame[0].phase, TouchPhase::Began);
    // 270 window points are 540 pixels on the 2× screen, which here equal reference pixels.
    EXPECT_FLOAT_EQ(frame[0].position.x, 540);
    EXPECT_FLOAT_EQ(frame[0].position.y, 960);

    input.Handle(MouseMotion(100, 200));
    frame = Frame();
    EXPECT_EQ(frame[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(frame[0].position.y, 400);

    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 200));
    EXPECT_EQ(Frame()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(PointerInputTest, MapsThroughTheLetterboxOfAWideWindow) {
    input.SetGeometry(1000, 960, 1000, 960);  // bars of 230 px on each side
    // At 960 high the scale is 0.5 and the frame is 540 wide, leaving (1000 - 540) / 2 = 230 on
    // each side; this click is thus the frame's top left corner.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 230, 0));
    const auto& frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FLOAT_EQ(frame[0].position.x, 0);
    EXPECT_FLOAT_EQ(frame[0].position.y, 0);
}

// SDL can report one contact as both mouse and touch; taking both would give the game two fingers
// for it.
TEST_F(PointerInputTest, IgnoresSyntheticDuplicatesAndOtherButtons) {
    input.Handle(
        MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));  // a mouse event made from a touch
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // a touch made from the mouse
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
    input.Handle(MouseMotion(20, 20));  // no button held
    EXPECT_TRUE(Frame().empty());
}

TEST_F(PointerInputTest, RealTouchesTakeTheLowestFreeFingerAfterTheMouse) {
    input.Handle(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f));
    input.Handle(Finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f));
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    // Number 0 stays with the mouse even while no button is down.
    EXPECT_EQ(frame[0].fingerId, 1);
    EXPECT_FLOAT_EQ(frame[0].position.x, 270);
    EXPECT_EQ(frame[1].fingerId, 2);

    input.Handle(Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f));
    // The first frame reports the release and the second no longer holds it, which frees number 1.
    Frame();
    Frame();
    input.Handle(Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.1f));
    frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    // The finger still held comes first and the new one after it, although its number is lower.
    EXPECT_EQ(frame[1].fingerId, 1);  // freed by the first finger's release
    EXPECT_EQ(frame[1].phase, TouchPhase::Began);
}

TEST_F(PointerInputTest, CancelsHeldFingersWhenFocusGoes) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // Takes the frame in which both touches begin, so that the next one shows the cancelling
    // alone.
    Frame();
    input.CancelAll();
    const auto& frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(frame[1].phase, TouchPhase::Canceled);
    // Cancelling has already let go of the button, so this must not produce a second ending.
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));  // the late release changes nothing
    EXPECT_TRUE(Frame().empty());
}

}  // namespace
