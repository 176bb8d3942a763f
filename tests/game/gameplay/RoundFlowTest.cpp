/*
 * Plays rounds in the main scene by placing the ball inside a piece's trigger and letting one
 * physics step make the contact. A win or a loss blocks the input at once and asks for a popup
 * after a delay. The fixture swaps in a UI controller that logs those requests, so the tests can
 * check type and time. As no popup exists to be pressed, the tests themselves call NextStage or
 * StageStartAgain, then check that the ball, the input and the stars are ready for another
 * attempt.
 */
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "engine/Collider.h"
#include "engine/Time.h"
#include "framework/ui/IUIController.h"
#include "game/gameplay/BallTestScene.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageStar.h"
#include "game/gameplay/StarsInteractor.h"
#include "game/ui/UIPopupDefeat.h"
#include "game/ui/UIPopupWin.h"

using Engine::Vec3;
using Gravlo::Gameplay::StageObject;
using Gravlo::Gameplay::StageStar;
using Gravlo::Gameplay::StarsInteractor;
using Orvex::Architecture::Game;

namespace {

// Records which popups were asked for, and when.
class RecordingUIController final : public Orvex::UI::IUIController {
public:
    struct Shown {
        std::type_index type;
        double time;
    };
    std::vector<Shown> shown;

    Engine::RoutineHandle InitializeAsync() override { return {}; }

protected:
    // Returns null because no element is created; the request itself is what the tests examine.
    Orvex::UI::UIElement* ShowElementOfType(std::type_index type) override {
        shown.push_back({type, Engine::Time::time()});
        return nullptr;
    }
};

class RoundFlow : public Testing::BallTestScene {
protected:
    void SetUp() override {
        // Must come first: the scene controller and the stars interactor used below are looked up
        // from the initialised game.
        BallTestScene::SetUp();
        sceneController().uiController = &ui;
        stars()->OnStarCountChangedEvent.Subscribe([this] { ++starCountChanges; });
    }

    static StarsInteractor* stars() { return Game::GetInteractor<StarsInteractor>(); }
    // Dereferences the lookup, so a stage must exist; the next-stage test asserts that before it
    // calls this again.
    static StageObject& stage() { return *Engine::Scene::Active().FindFirst<StageObject>(); }
    static std::vector<StageStar*> stageStars() {
        std::vector<StageStar*> found;
        stage().node().GetComponentsInChildren(found);
        return found;
    }
    static int starsStanding() {
        int standing = 0;
        // A star counts as standing while a collider can be found on it or below it; collecting it
        // makes that lookup fail.
        for (StageStar* star : stageStars())
            standing += star->node().GetComponentInChildren<Engine::Collider>() ? 1 : 0;
        return standing;
    }

    // Puts the ball inside the piece's trigger; the contact comes with the next physics step.
    static void TouchWithBall(const Engine::Component& piece) {
        const Engine::Collider* volume = piece.node().GetComponentInChildren<Engine::Collider>();
        ASSERT_NE(volume, nullptr);
        // The volume's centre is used and not the piece's own position, since the collider may sit
        // on a child node away from it.
        ball().ballObject->transform().SetPosition(volume->WorldShape().centre);
        Frames();
    }
    template <class Piece>
    static void TouchFirst() {
        Piece* piece = Engine::Scene::Active().FindFirst<Piece>();
        ASSERT_NE(piece, nullptr);
        TouchWithBall(*piece);
    }
    void CollectStars(int count) {
        // The list is taken once, before the first contact, so the index keeps naming a different
        // star as the earlier ones are collected.
        const std::vector<StageStar*> all = stageStars();
        ASSERT_GE(static_cast<int>(all.size()), count);
        for (int i = 0; i < count; ++i) TouchWithBall(*all[i]);
    }
    void ExpectShown(std::type_index type, double at) const {
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].type, type);
        // A popup can appear only on a tick, so its time may be off by up to one step; the 1e-6
        // absorbs rounding.
        EXPECT_NEAR(ui.shown[0].time, at, Engine::Time::fixedDeltaTime() + 1e-6);
    }
    void ExpectNextAttemptReady() {
        Testing::ExpectNear(ballPosition(), world().ballStartPoint->transform().position());
        EXPECT_FALSE(input().isBlocked());
        EXPECT_EQ(stars()->starsCollected, 0);
        Press();
        // The first frame sets the held flag and the second moves the ball. The start position has
        // to be checked before this press.
        Frames(2);
        EXPECT_LT(ballPosition().y, world().ballStartPoint->transform().position().y);
    }

    RecordingUIController ui;
    int starCountChanges = 0;
};

TEST_F(RoundFlow, AWinBlocksTheInputAndShowsTheWinPopupATenthOfASecondLater) {
    // The finger is already held and armed at the contact, so only the input block can keep the
    // ball still afterwards.
    Press();
    Frames();
    TouchFirst<Gravlo::Gameplay::EndOfStage>();
    const double contact = Engine::Time::time();
    EXPECT_TRUE(input().isBlocked());
    const Vec3 atEnd = ballPosition();
    // Three frames, short of the five that make up 0.1 s. The next three bring the total to six,
    // just past the delay.
    Seconds(0.06);
    EXPECT_TRUE(ui.shown.empty());
    Seconds(0.06);
    ExpectShown(typeid(Gravlo::UI::UIPopupWin), contact + 0.1);
    // The finger never lifted, yet the ball stayed where the stage ended.
    Testing::ExpectNear(ballPosition(), atEnd);
}

TEST_F(RoundFlow, ALossBlocksTheInputAndShowsTheDefeatPopupHalfASecondLater) {
    TouchFirst<Gravlo::Gameplay::MovingObstacle>();
    const double contact = Engine::Time::time();
    EXPECT_TRUE(input().isBlocked());
    EXPECT_TRUE(ball().ballFailFx->activeSelf());
    // 22 frames, with the popup due after 25; the five that follow reach 27.
    Seconds(0.44);
    EXPECT_TRUE(ui.shown.empty());
    Seconds(0.1);
    ExpectShown(typeid(Gravlo::UI::UIPopupDefeat), contact + 0.5);
}

TEST_F(RoundFlow, NoPopupIsShownWhileTheTimeScaleIsZero) {
    TouchFirst<Gravlo::Gameplay::MovingObstacle>();
    Engine::Time::SetTimeScale(0);
    // Time for a hundred steps, 2 s at normal scale, is four times the delay. None of it counts
    // while the scale is zero, so the half second still has to pass afterwards.
    Frames(100);
    EXPECT_TRUE(ui.shown.empty());
    Engine::Time::SetTimeScale(1);
    Seconds(0.52);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].type, typeid(Gravlo::UI::UIPopupDefeat));
}

TEST_F(RoundFlow, NextStageAfterAWinBuildsTheNextStagePutsTheBallBackAndResetsTheStarCount) {
    CollectStars(1);
    EXPECT_EQ(stars()->starsCollected, 1);
    // This reference turns false once the stage is destroyed. The id is copied as a string because
    // it is compared after that.
    const Engine::Ref<StageObject> won = &stage();
    const std::string wonId = stage().id();
    TouchFirst<Gravlo::Gameplay::EndOfStage>();
    Seconds(0.12);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(stars()->starsCollected, 1);  // the popup still reads this attempt's stars

    const int changesBefore = starCountChanges;
    sceneController().NextStage();
    EXPECT_GT(starCountChanges, changesBefore);
    // The swap of stages is checked after a frame, while the star count change above is expected
    // within the call itself.
    Frames();
    ASSERT_NE(Engine::Scene::Active().FindFirst<StageObject>(), nullptr);
    EXPECT_FALSE(won);
    EXPECT_NE(stage().id(), wonId);
    ExpectNextAttemptReady();
}

TEST_F(RoundFlow, RestartAfterALossRestoresTheStarsAndTheBallAndResetsTheCount) {
    const int standingAtStart = starsStanding();
    CollectStars(3);
    EXPECT_EQ(stars()->starsCollected, 3);
    EXPECT_EQ(starsStanding(), standingAtStart - 3);
    TouchFirst<Gravlo::Gameplay::MovingObstacle>();
    Seconds(0.52);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(stars()->starsCollected, 3);

    const int changesBefore = starCountChanges;
    sceneController().StageStartAgain();
    EXPECT_GT(starCountChanges, changesBefore);
    // No frame is run after the restart: the stars, the skin and the effect must be restored by
    // the time the call returns.
    EXPECT_EQ(starsStanding(), standingAtStart);
    EXPECT_FALSE(ball().ballFailFx->activeSelf());
    EXPECT_TRUE(ball().skinContainer->activeSelf());
    ExpectNextAttemptReady();
}

TEST_F(RoundFlow, TheBallOfTheRoundIsTheSceneBall) {
    EXPECT_EQ(sceneController().GetBallObject(), &ball());
}

}  // namespace
