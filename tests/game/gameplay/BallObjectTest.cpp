/*
 * Holds and lifts simulated fingers on the real main scene and checks where the ball ends up. A
 * tick runs its physics steps before the frame step that reads the touches, so a press or a lift
 * takes effect on the ball one frame later. The tests therefore spend one frame after a touch
 * change before they take a baseline position. The last two tests cover the death effect with its
 * reset, and the event raised on creation.
 */
#include "game/gameplay/BallObject.h"

#include "engine/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/gameplay/BallTestScene.h"

using Engine::Vec3;
using Testing::ExpectNear;

namespace {

class Ball : public Testing::BallTestScene {
protected:
    // Holds a finger until the flag is set (the frame step follows the physics steps), then counts.
    void HoldUntilArmed() {
        // The physics step of this frame still sees the flag clear, so the ball has not moved when
        // this returns and its position can serve as the start.
        Press();
        Frames();
    }
};

TEST_F(Ball, AHeldTouchMovesItSpeedTimesTheClampedFractionPerStepAlongItsOwnDownAxisAndLiftingStopsIt) {
    struct Case {
        const char* label;
        float rollDegrees;
        float speed;
        float smoothing;
        Vec3 step;
    };
    // The step is down times speed times min(1, 0.02 * smoothing). Rolling down (0, -1) by 90
    // degrees gives (1, 0), hence 0.02 along x. Smoothing 100 gives 2, clamped to 1, so the ball
    // moves the full speed of 0.5.
    const Case cases[] = {
        {"authored tuning",
         0,
         ball().speed,
         ball().smoothing,
         {0, -ball().speed * 0.02f * ball().smoothing, 0}},
        {"turned a quarter", 90, 1, 1, {0.02f, 0, 0}},
        {"fraction clamped to one", 0, 0.5f, 100, {0, -0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ball().speed = c.speed;
        ball().smoothing = c.smoothing;
        ball().ballObject->transform().SetLocalRotation(Engine::Quat::RollDegrees(c.rollDegrees));
        // The cases share one ball, so it must go back to the start point before the next
        // measurement.
        ball().ResetBallPosition();
        HoldUntilArmed();
        const Vec3 start = ballPosition();
        ExpectNear(start, world().ballStartPoint->transform().position());
        for (int step = 1; step <= 4; ++step) {
            Frames();
            ExpectNear(ballPosition(), start + c.step * static_cast<float>(step));
        }
        Release();
        Frames();  // the lift is seen by the frame step, after this frame's physics step
        const Vec3 lifted = ballPosition();
        Frames(5);
        ExpectNear(ballPosition(), lifted);
    }
}

TEST_F(Ball, SinksAboutSpeedTimesSmoothingUnitsPerSecondOfHolding) {
    HoldUntilArmed();
    const Vec3 start = ballPosition();
    Seconds(1.0);
    // One second is 50 steps of 0.02 s, so the step length cancels out. This holds while smoothing
    // is at most 50, where the fraction is not yet clamped.
    EXPECT_NEAR(start.y - ballPosition().y, ball().speed * ball().smoothing, 1e-3f);
    EXPECT_NEAR(ballPosition().x, start.x, 1e-5f);
}

TEST_F(Ball, LiftingOneOfTwoFingersStopsIt) {
    HoldUntilArmed();
    platform->touches().Press(1, kFreeSpot);
    Frames(2);
    Release(1);
    Frames();
    const Vec3 lifted = ballPosition();
    Frames(5);
    // Finger 0 is still down, so the stop comes from the other finger's lift and not from an empty
    // screen.
    EXPECT_TRUE(platform->touches().IsDown(0));
    ExpectNear(ballPosition(), lifted);
}

TEST_F(Ball, BlockedInputDoesNotMoveItAndUnlockingResumesAFingerNeverLifted) {
    HoldUntilArmed();
    input().Block();
    const Vec3 blocked = ballPosition();
    Frames(5);
    ExpectNear(ballPosition(), blocked);
    input().Unlock();
    Frames();
    EXPECT_LT(ballPosition().y, blocked.y);
}

TEST_F(Ball, ATouchOverAUIObjectDoesNotMoveIt) {
    auto overlay = std::make_unique<Engine::Node>("Overlay");
    overlay->AddComponent<Engine::UI::Canvas>(100);
    overlay->AddComponent<Engine::UI::GraphicRaycaster>();
    overlay->AddChild("Panel").AddComponent<Engine::UI::Image>();
    Engine::Node& panel = Engine::Scene::Active().AddRoot(std::move(overlay));
    // The touch sets the held flag even over the panel; the UI hit is what keeps the ball still.
    HoldUntilArmed();
    const Vec3 held = ballPosition();
    Frames(5);
    ExpectNear(ballPosition(), held);
    panel.SetActive(false);
    Frames();
    EXPECT_LT(ballPosition().y, held.y);
}

TEST_F(Ball, ShowDieFxThenResetLeavesTheEffectHiddenTheSkinShownTheAnimatorRunningAndTheBallAtTheStart) {
    auto* animator = ball().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(ball().ballFailFx->activeSelf());
    HoldUntilArmed();
    Frames(3);
    ball().ShowDieFx();
    EXPECT_TRUE(ball().ballFailFx->activeSelf());
    EXPECT_FALSE(ball().skinContainer->activeSelf());
    EXPECT_EQ(animator->speed, 0);

    ball().Reset();
    EXPECT_FALSE(ball().ballFailFx->activeSelf());
    EXPECT_TRUE(ball().skinContainer->activeSelf());
    EXPECT_EQ(animator->speed, 1);
    ExpectNear(ballPosition(), world().ballStartPoint->transform().position());
}

TEST_F(Ball, AnnouncesItselfWhenCreated) {
    int announced = 0;
    Gravlo::Gameplay::BallObject::OnBallAwakeEvent.Subscribe(
        [&](Gravlo::Gameplay::BallObject&) { ++announced; });
    Engine::Scene::Active().CreateRoot("Another ball").AddComponent<Gravlo::Gameplay::BallObject>();
    EXPECT_EQ(announced, 1);
}

}  // namespace
