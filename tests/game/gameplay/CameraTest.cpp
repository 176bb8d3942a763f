/*
 * Checks how the camera components approach a target during a physics step, by the fraction
 * smoothing times step length, clamped to one. The first two tests build a bare camera and target
 * after a runtime reset and run a single step, so the expected values can be worked out by hand.
 * The last one uses the main scene to check that its camera is wired to the ball and lags behind
 * it.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/gameplay/BallTestScene.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/CameraRotator.h"

using Engine::Vec3;
using Gravlo::Gameplay::CameraFollow;
using Gravlo::Gameplay::CameraRotator;
using Testing::ExpectNear;

namespace {

Engine::Node& AddNodeAt(const char* name, Vec3 position) {
    Engine::Node& node = Engine::Scene::Active().CreateRoot(name);
    node.transform().SetPosition(position);
    return node;
}

void PhysicsStep() {
    Engine::Runtime::Tick(Engine::Time::fixedDeltaTime());
}

TEST(CameraFollowing, MovesOnlyTheFollowedAxesByTheClampedFractionPerStep) {
    struct Case {
        const char* label;
        bool x, y, z;
        float smoothing;
        Vec3 expected;
    };
    // From (0, 0, -10) towards (2, -5, 4); smoothing 5 moves a tenth of the way per 0.02 s step.
    const Case cases[] = {
        {"y only", false, true, false, 5, {0, -0.5f, -10}},
        {"x and z", true, false, true, 5, {0.2f, 0, -8.6f}},
        {"all axes", true, true, true, 5, {0.2f, -0.5f, -8.6f}},
        {"no axis", false, false, false, 5, {0, 0, -10}},
        {"fraction clamped to one", false, true, false, 1000, {0, -5, -10}},
    };
    // With all axes on, x is 0 + 0.1 * 2 = 0.2, y is 0.1 * -5 = -0.5 and z is -10 + 0.1 * 14 =
    // -8.6. Smoothing 1000 would give a fraction of 20; the clamp makes the camera land on the
    // target instead of overshooting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Runtime::Reset();
        Engine::Node& target = AddNodeAt("Target", {2, -5, 4});
        auto& follow = AddNodeAt("Camera", {0, 0, -10}).AddComponent<CameraFollow>();
        follow.target = &target;
        follow.followX = c.x;
        follow.followY = c.y;
        follow.followZ = c.z;
        follow.smoothing = c.smoothing;
        PhysicsStep();
        ExpectNear(follow.transform().position(), c.expected);
    }
}

TEST(CameraRotating, TurnsItsForwardTowardsTheTargetByTheClampedFraction) {
    struct Case {
        const char* label;
        float smoothing;
        Vec3 expected;
    };
    const float half = std::sqrt(0.5f);
    // Forward starts at (0, 0, 1), a quarter turn from the target. Smoothing 25 gives 25 * 0.02 =
    // 0.5, so 45 degrees, where x and z are both about 0.707.
    const Case cases[] = {{"half way", 25, {half, 0, half}}, {"all the way", 1000, {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Runtime::Reset();
        Engine::Node& target = AddNodeAt("Target", {5, 0, 0});
        auto& rotator = AddNodeAt("Camera", {0, 0, 0}).AddComponent<CameraRotator>();
        rotator.target = &target;
        rotator.smoothing = c.smoothing;
        PhysicsStep();
        ExpectNear(rotator.transform().forward(), c.expected);
    }
}

class SceneCamera : public Testing::BallTestScene {};

TEST_F(SceneCamera, FollowsTheSinkingBallDownwardsAndStaysInItsPlane) {
    auto* follow = Engine::Scene::Active().FindFirst<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), ball().ballObject.get());
    const Vec3 start = follow->transform().position();
    Press();
    // This is 25 frames; the first one just sets the held flag, so the ball sinks during the other
    // 24.
    Seconds(0.5);
    const Vec3 now = follow->transform().position();
    EXPECT_LT(now.y, start.y);
    EXPECT_GT(now.y, ballPosition().y);  // it trails behind
    // Compared exactly, because an axis that is not followed must keep its value without even a
    // rounding change.
    EXPECT_EQ(now.x, start.x);
    EXPECT_EQ(now.z, start.z);
}

}  // namespace
