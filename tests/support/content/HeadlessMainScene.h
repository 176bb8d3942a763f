#pragma once

// The real main scene started headless: the fixture of tests that play the game through its UI.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "engine/ui/UITraversal.h"
#include "framework/Game.h"
#include "framework/IScene.h"
#include "framework/ui/EventSystemController.h"
#include "framework/ui/IUIController.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sdk/AnalyticsJournal.h"
#include "sdk/RewardedVideoSdk.h"

namespace Testing {

class HeadlessMainScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // The content the scene is built from: the shipped folder unless a test needs a fixture's stages.
    virtual std::filesystem::path ContentFolder() { return Gravlo::Content::DefaultContentFolder(); }

    void SetUp() override {
        platform = &Platform::Headless::HeadlessPlatform::Install();
        Gravlo::Content::RegisterAll(ContentFolder());
        Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
        using Orvex::Architecture::Game;
        for (int frame = 0; frame < 120 && Game::state() != Orvex::Architecture::State::Initialized; ++frame)
            Frame();
        ASSERT_EQ(Game::state(), Orvex::Architecture::State::Initialized);
        Frame();
    }

    static void Frame() { Engine::Runtime::Tick(kFrame); }
    // Frames until `seconds` of real time have passed.
    static void Seconds(double seconds) {
        const double until = Engine::Time::unscaledTime() + seconds;
        while (Engine::Time::unscaledTime() + 1e-6 < until) Frame();
    }
    // Frames until `done` holds, at most `seconds` of real time; whether it came to hold.
    template <class Condition>
    static bool Until(Condition done, double seconds = 10) {
        const double until = Engine::Time::unscaledTime() + seconds;
        while (!done()) {
            if (Engine::Time::unscaledTime() >= until) return false;
            Frame();
        }
        return true;
    }

    // The ad network starts loading its next video now.
    static void RestartAdNetwork(const Sdk::RewardedVideoNetwork& network) {
        Sdk::RewardedVideoSdk::SetNetwork(network);
        Sdk::RewardedVideoSdk::Initialize("test", true);
    }

    static Engine::Node& Interface() { return *Engine::Scene::Active().FindRoot("[INTERFACE]"); }
    static Engine::Node& Screen() { return *Interface().Find("UICanvas/LayerScreen/UIScreenGameplay"); }

    static Orvex::UI::IUIController& UI() {
        return *Orvex::Architecture::Game::sceneManager()->sceneActual()->uiController();
    }
    static int BlockersHeld() { return Orvex::UI::EventSystemController::instance()->uiBlockersCount(); }

    // A real finger put down and lifted on the control's centre; the frames it takes are the caller's.
    void TapOn(const Engine::Node& control) const {
        const auto rect = Engine::UI::UITraversal::ScreenRectOf(control);
        ASSERT_TRUE(rect) << control.name();
        platform->touches().Tap(0, rect->center());
    }

    static std::vector<std::string> JournalLinesWith(const std::string& part) {
        std::vector<std::string> found;
        for (const std::string& line : Sdk::AnalyticsJournal::lines())
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    // Ends the live stage as the ball's contact with its end (a win) or with a hazard would: a static
    // one, else a moving one, else (stage 1 holds none) a hazard added to the stage for the contact.
    static void EndLiveStage(bool win) {
        Gravlo::Gameplay::StageObject& stage =
            *Orvex::Architecture::Game::GetInteractor<Gravlo::Gameplay::StageInteractor>()->currentStage;
        Gravlo::Gameplay::BallObject& ball =
            *Engine::Scene::Active().FindFirst<Gravlo::Gameplay::BallObject>();
        if (win) {
            stage.endOfStage->OnBallTrigerred(ball);
            return;
        }
        Gravlo::Gameplay::StageObstacleBase* hazard =
            stage.node().GetComponentInChildren<Gravlo::Gameplay::StageObstacle>(true);
        if (!hazard) hazard = stage.node().GetComponentInChildren<Gravlo::Gameplay::MovingObstacle>(true);
        if (!hazard)
            hazard = &stage.node().AddChild("Hazard").AddComponent<Gravlo::Gameplay::StageObstacle>();
        hazard->OnBallTrigerred(ball);
    }

    // Ends the live stage as EndLiveStage does and returns its result popup once it is in.
    template <class Popup>
    static Popup& EndLiveStageFor(bool win) {
        EndLiveStage(win);
        Popup* popup = nullptr;
        EXPECT_TRUE(Until(
            [&] {
                popup = Engine::Scene::Active().FindFirst<Popup>();
                return popup && popup->isActive();
            },
            2))
            << "the result popup did not show within 2 s";
        return *popup;
    }

    int Clicks() const {
        int clicks = 0;
        for (const std::string& sound : platform->audio().playedNames()) clicks += sound == "Click";
        return clicks;
    }

    Platform::Headless::HeadlessPlatform* platform = nullptr;
};

}  // namespace Testing
