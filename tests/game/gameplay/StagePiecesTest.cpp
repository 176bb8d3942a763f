// Stage pieces on their own: the moving obstacle's cycle, the rotor, and which contacts count.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/Rotator.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageObstacleTrigger.h"
#include "support/engine/Frames.h"

namespace {

using namespace Gravlo::Gameplay;

using Testing::kFrame;

// Builds the whole piece before it joins the scene. The pivot is placed at the start point as soon
// as the obstacle is enabled, so the points, pivot, speed and rest time must be set before
// AddRoot. Moving the owning pointer does not move the node, so the returned reference stays
// valid.
MovingObstacle& AddMovingObstacle(float speed, float restTime) {
    auto root = std::make_unique<Engine::Node>("MovingObstacle");
    auto& moving = root->AddComponent<MovingObstacle>();
    Engine::Node& start = root->AddChild("PointStart");
    Engine::Node& over = root->AddChild("PointOver");
    // The start point keeps its default place, so the pivot travels between x = 0 and x = 4, the
    // two values Observe looks for.
    over.transform().SetLocalPosition({4, 0, 0});
    moving.pivot = &root->AddChild("Pivot").transform();
    moving.pointStart = &start.transform();
    moving.pointOver = &over.transform();
    moving.speed = speed;
    moving.restTime = restTime;
    Engine::Scene::Active().AddRoot(std::move(root));
    return moving;
}

// When the pivot arrives at and leaves each end, in engine seconds.
struct Cycle {
    std::vector<double> arrivals, departures;
};

Cycle Observe(const MovingObstacle& moving, double seconds) {
    Cycle cycle;
    // Starting as false is right because the pivot leaves the start point in its first frame. If
    // it still stood there after one tick, that would be counted as an arrival.
    bool resting = false;
    while (Engine::Time::time() < seconds) {
        Engine::Runtime::Tick(kFrame);
        const float x = moving.pivot->position().x;
        // An exact comparison works because the pivot is set right on the end point when it
        // arrives; between the ends it has other values.
        const bool atEnd = x == 0.0f || x == 4.0f;
        if (atEnd && !resting) cycle.arrivals.push_back(Engine::Time::time());
        if (!atEnd && resting) cycle.departures.push_back(Engine::Time::time());
        // Remembers the last frame, so a rest of many frames gives one arrival and one departure.
        resting = atEnd;
    }
    return cycle;
}

TEST(StageMovingObstacle, TakesAboutOneOverSpeedEachWayAndRestsAtBothEnds) {
    const MovingObstacle& moving = AddMovingObstacle(0.5f, 2);
    EXPECT_EQ(moving.pivot->position().x, 0.0f);  // placed at the start when enabled

    // At speed 0.5 one way takes 1 / 0.5 = 2 s, so a full cycle with two rests of 2 s lasts 8 s.
    // Stopping at 8.5 s takes in the second departure and ends well before the next arrival at
    // about 10 s.
    const Cycle cycle = Observe(moving, 8.5);

    ASSERT_EQ(cycle.arrivals.size(), 2u);
    ASSERT_EQ(cycle.departures.size(), 2u);
    EXPECT_NEAR(cycle.arrivals[0], 2.0, 0.1);    // 2 s out
    EXPECT_NEAR(cycle.departures[0], 4.0, 0.1);  // rests 2 s
    EXPECT_NEAR(cycle.arrivals[1], 6.0, 0.1);    // 2 s back
    EXPECT_NEAR(cycle.departures[1], 8.0, 0.1);  // rests 2 s
}

TEST(StageMovingObstacle, StopsWhileItsNodeIsInactive) {
    MovingObstacle& moving = AddMovingObstacle(1, 0);
    // Two frames carry the pivot away from the start, so standing still can be told from having
    // been put back.
    Engine::Runtime::Tick(kFrame);
    Engine::Runtime::Tick(kFrame);
    moving.node().SetActive(false);
    const float stoppedAt = moving.pivot->position().x;
    for (int frame = 0; frame < 30; ++frame) Engine::Runtime::Tick(kFrame);
    EXPECT_EQ(moving.pivot->position().x, stoppedAt);
    moving.node().SetActive(true);  // starts its cycle again from the start point
    // At speed 1 the 4 units take about 1 s, so 4 * kFrame is roughly one frame of travel, the
    // most the pivot may have moved since it was put back.
    EXPECT_NEAR(moving.pivot->position().x, 0.0f, 4 * kFrame);
}

TEST(StageRotator, TurnsItsNodeAtTheSetRate) {
    auto root = std::make_unique<Engine::Node>("Rotor");
    root->AddComponent<Rotator>().degreesPerSecond = 90;
    Engine::Node& rotor = Engine::Scene::Active().AddRoot(std::move(root));
    // Sixty frames make about one second, so 90 degrees per second should give a quarter turn. The
    // tolerance of 1 degree takes up rounding and a frame's difference.
    for (int frame = 0; frame < 60; ++frame) Engine::Runtime::Tick(kFrame);
    EXPECT_NEAR(rotor.transform().rotation().RollDegrees(), 90.0f, 1.0f);
}

TEST(StageObstacleTrigger, IgnoresCollidersThatAreNotTheBall) {
    int raised = 0;
    // Counts contacts from any obstacle, so the zero below holds for the whole scene.
    StageObstacle::OnBallTriggerEvent.Subscribe([&](Engine::Collider*, StageObstacle&) { ++raised; });
    auto root = std::make_unique<Engine::Node>("Obstacle");
    root->AddComponent<StageObstacle>();
    Engine::Node& volume = root->AddChild("Collider");
    volume.AddComponent<Engine::BoxCollider>().SetTrigger(true);
    volume.AddComponent<StageObstacleTrigger>();
    Engine::Scene::Active().AddRoot(std::move(root));
    // Neither node is moved, so the stone lies right in the obstacle's trigger volume and is
    // ignored for what it is, not for where it is.
    Engine::Scene::Active().CreateRoot("Stone").AddComponent<Engine::SphereCollider>();

    // A frame as long as the fixed step, so that the physics gets to look at the overlap.
    Engine::Runtime::Tick(Engine::Time::fixedDeltaTime());

    EXPECT_EQ(raised, 0);
}

}  // namespace
