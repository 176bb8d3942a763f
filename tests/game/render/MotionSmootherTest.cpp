// Drawn positions between physics steps: what the steps move is drawn moving on every frame, what
// moves otherwise is drawn where it is, and the game plays the same either way.
#include "game/render/MotionSmoother.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/CameraFollow.h"
#include "support/content/HeadlessMainScene.h"
#include "support/engine/Frames.h"

namespace {

using Engine::Vec3;

using Testing::kFrame;

// Sinks its node a little every physics step, as the ball does while held.
class StepMover final : public Engine::Component {
public:
    void FixedUpdate() override { transform().SetPosition(transform().position() - Vec3{0, 0.05f, 0}); }
};

// Moves its node every frame, as a turning arm does.
class FrameMover final : public Engine::Component {
public:
    void Update() override { transform().SetPosition(transform().position() + Vec3{0.01f, 0, 0}); }
};

TEST(MotionSmoother, DrawsWhatTheStepsMoveMovingOnEveryFrameAndOnItsPath) {
    Engine::Node& ball = Engine::Scene::Active().CreateRoot("Ball");
    ball.AddComponent<StepMover>();
    auto& collider = ball.AddComponent<Engine::SphereCollider>();
    collider.SetRadius(0.4f);
    Gravlo::Render::MotionSmoother smoother;
    smoother.PositionOf(ball);
    smoother.ShapeOf(collider);
    smoother.EndFrame();
    // Followed from the first step on.
    Engine::Runtime::Tick(kFrame);
    Engine::Runtime::Tick(kFrame);
    float lastDrawn = smoother.PositionOf(ball).y;
    smoother.ShapeOf(collider);
    smoother.EndFrame();
    int stillFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const float raw = ball.transform().position().y;
        Engine::Runtime::Tick(kFrame);
        stillFrames += ball.transform().position().y == raw;
        const float drawn = smoother.PositionOf(ball).y, shape = smoother.ShapeOf(collider).centre.y;
        smoother.EndFrame();
        EXPECT_LT(drawn, lastDrawn) << "frame " << frame;
        EXPECT_FLOAT_EQ(shape, drawn) << "a collider is drawn as its node is";
        // Never ahead of the physics, and at most one step behind it.
        EXPECT_GE(drawn, ball.transform().position().y - 1e-5f);
        EXPECT_LE(drawn, ball.transform().position().y + 0.05f + 1e-5f);
        lastDrawn = drawn;
    }
    EXPECT_GE(stillFrames, 9) << "50 steps a second in 60 frames: the raw position stands still on some";
    EXPECT_NEAR(ball.transform().position().y, -(62 / 60.0f / 0.02f) * 0.05f, 0.06f)
        << "a step every 0.02 s, none lost";
}

TEST(MotionSmoother, DrawsWhatMovedSinceTheLastStepWhereItIs) {
    Engine::Node& arm = Engine::Scene::Active().CreateRoot("Arm");
    arm.AddComponent<FrameMover>();
    Engine::Node& ball = Engine::Scene::Active().CreateRoot("Ball");
    ball.AddComponent<StepMover>();
    Gravlo::Render::MotionSmoother smoother;
    for (int frame = 0; frame < 10; ++frame) {
        Engine::Runtime::Tick(kFrame);
        EXPECT_EQ(smoother.PositionOf(arm), arm.transform().position());
        smoother.PositionOf(ball);
        smoother.EndFrame();
    }
    // Put back at the start between steps (a restart): drawn there at once, not flown back.
    ball.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(smoother.PositionOf(ball), Vec3{});
    smoother.EndFrame();
    Engine::Runtime::Tick(kFrame);
    EXPECT_LE(smoother.PositionOf(ball).y, 0.0f);
    EXPECT_GT(smoother.PositionOf(ball).y, -0.05f - 1e-5f);
}

class MainSceneMotion : public Testing::HeadlessMainScene {};

TEST_F(MainSceneMotion, TheBallAndTheCameraAreDrawnMovingOnEveryFrameOfAHold) {
    const auto* ball = Engine::Scene::Active().FindFirst<Gravlo::Gameplay::BallObject>();
    const auto* camera = Engine::Scene::Active().FindFirst<Gravlo::Gameplay::CameraFollow>();
    ASSERT_TRUE(ball && camera);
    Gravlo::Render::MotionSmoother smoother;
    platform->touches().Press(0, {540, 1200});
    Seconds(0.2);  // the hold has begun and the camera has started to follow
    // Tracked from the first ask, a thing is drawn smoothly once a step has moved it since: a frame
    // later, or two where the first has no step (six frames hold five steps).
    for (int frame = 0; frame < 2; ++frame) {
        smoother.PositionOf(*ball->ballObject);
        smoother.PositionOf(camera->node());
        smoother.EndFrame();
        Frame();
    }
    Vec3 lastBall = smoother.PositionOf(*ball->ballObject), lastCamera = smoother.PositionOf(camera->node());
    smoother.EndFrame();
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        const Vec3 drawnBall = smoother.PositionOf(*ball->ballObject);
        const Vec3 drawnCamera = smoother.PositionOf(camera->node());
        smoother.EndFrame();
        EXPECT_LT(drawnBall.y, lastBall.y) << "frame " << frame;
        EXPECT_LT(drawnCamera.y, lastCamera.y) << "frame " << frame;
        lastBall = drawnBall;
        lastCamera = drawnCamera;
    }
    platform->touches().Release(0);
}

}  // namespace
