#pragma once

// The real main scene, brought up headless to the game-initialised state, with helpers to hold and
// lift fingers on free screen and to advance the clock one physics step per frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "framework/Game.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/World.h"
#include "game/gameplay/WorldInteractor.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/engine/FixtureContent.h"

namespace Testing {

class BallTestScene : public ::testing::Test {
protected:
    // Lower middle of the screen, away from the HUD's controls.
    static constexpr Engine::Vec2 kFreeSpot{540, 1300};

    void SetUp() override {
        platform = &Platform::Headless::HeadlessPlatform::Install();
        // Two stages of every piece kind, so the test finds each kind where it expects it.
        if (!fixture)
            fixture = std::make_unique<Testing::FixtureFolder>(
                std::vector<std::string>(2, Testing::kEveryPieceKindPieces));
        Gravlo::Content::RegisterAll(fixture->content());
        Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
        for (int frame = 0;
             frame < 240 && Orvex::Architecture::Game::state() != Orvex::Architecture::State::Initialized;
             ++frame)
            Frames();
        ASSERT_EQ(Orvex::Architecture::Game::state(), Orvex::Architecture::State::Initialized);
    }

    // Frames of exactly one physics step each.
    static void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Tick(Engine::Time::fixedDeltaTime());
    }
    // Advances `seconds` of scaled time, one physics step per frame.
    static void Seconds(double seconds) {
        Frames(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5));
    }

    void Press(int finger = 0) { platform->touches().Press(finger, kFreeSpot); }
    void Release(int finger = 0) { platform->touches().Release(finger); }

    static Gravlo::Gameplay::BallObject& ball() {
        return *Engine::Scene::Active().FindFirst<Gravlo::Gameplay::BallObject>();
    }
    static Engine::Vec3 ballPosition() { return ball().ballObject->transform().position(); }
    static Gravlo::Gameplay::InputController& input() {
        return *Orvex::Architecture::Game::GetInteractor<Gravlo::Gameplay::InputInteractor>()
                    ->inputController();
    }
    static Gravlo::Gameplay::World& world() {
        return *Orvex::Architecture::Game::GetInteractor<Gravlo::Gameplay::WorldInteractor>()->world();
    }
    static Gravlo::Gameplay::SceneController& sceneController() {
        return *Orvex::Architecture::Game::GetSceneManager<Gravlo::Architecture::SceneManagerGravlo>()
                    ->sceneController;
    }

    std::unique_ptr<Testing::FixtureFolder> fixture;
    Platform::Headless::HeadlessPlatform* platform = nullptr;
};

inline void ExpectNear(Engine::Vec3 actual, Engine::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Testing
