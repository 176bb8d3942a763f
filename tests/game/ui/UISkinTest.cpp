#include "game/ui/UISkin.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

// The turn of a node about its vertical axis, in degrees.
float YawDegrees(const Engine::Node& node) {
    const Engine::Quat turn = node.transform().localRotation();
    return 2.0f * std::atan2(turn.y, turn.w) * 180.0f / 3.14159265f;
}

TEST(UISkin, TurnsItsContainerBySpeedDegreesEveryPhysicsStepAboutItsVerticalAxis) {
    Engine::Node& root = Engine::Scene::Active().CreateRoot("UISkin");
    Engine::Node& container = root.AddChild("Container");
    auto& skin = root.AddComponent<Gravlo::UI::UISkin>();
    skin.speed = 3;
    skin.container = &container;

    // Five frames of two physics steps each (0.02 s steps): ten turns, however the frames fall.
    for (int frame = 0; frame < 5; ++frame) Engine::Runtime::Tick(0.04f);
    EXPECT_NEAR(YawDegrees(container), 30.0f, 0.01f);
    EXPECT_NEAR(container.transform().localRotation().x, 0.0f, 1e-6f);
    EXPECT_NEAR(container.transform().localRotation().z, 0.0f, 1e-6f);
    EXPECT_NEAR(YawDegrees(root), 0.0f, 1e-6f) << "only the container turns";
}

TEST(UISkin, WithoutAContainerNothingTurns) {
    Engine::Node& root = Engine::Scene::Active().CreateRoot("UISkin");
    root.AddComponent<Gravlo::UI::UISkin>();
    for (int frame = 0; frame < 5; ++frame) Engine::Runtime::Tick(0.04f);
    EXPECT_NEAR(YawDegrees(root), 0.0f, 1e-6f);
}

}  // namespace
