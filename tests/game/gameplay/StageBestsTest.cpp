// Each stage's best stars, quickest win and deepest attempt on the real main scene: kept by every win
// and loss, never lowered by a replay, and a replay that never moves the story's progress.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Game.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StageStar.h"
#include "game/gameplay/StageStarsRepository.h"
#include "game/gameplay/StarsInteractor.h"
#include "game/probe/GameProbe.h"
#include "game/ui/UIPopupDefeat.h"
#include "game/ui/UIPopupWin.h"
#include "game/ui/UIWidgetDepthBar.h"
#include "support/content/HeadlessMainScene.h"
#include "support/engine/FixtureContent.h"

namespace {

using namespace Gravlo::Gameplay;
using Orvex::Architecture::Game;

// Three stages of every piece kind: three stars off the ball's way, a hazard, the end 40 units down.
class StageBests : public Testing::HeadlessMainScene {
protected:
    std::filesystem::path ContentFolder() override {
        if (!fixture_)
            fixture_ = std::make_unique<Testing::FixtureFolder>(
                std::vector<std::string>(3, Testing::kEveryPieceKindPieces));
        return fixture_->content();
    }
    void Relaunch() {
        Engine::Runtime::Reset();
        Engine::Log::SetEcho(false);
        SetUp();
    }

    static StageInteractor& Stages() { return *Game::GetInteractor<StageInteractor>(); }
    static StageStarsRepository& Bests() { return *Game::GetRepository<StageStarsRepository>(); }
    static SceneController& Flow() {
        return *Game::GetSceneManager<Gravlo::Architecture::SceneManagerGravlo>()->sceneController;
    }
    static StageObject& Stage() { return *Stages().currentStage; }
    static BallObject& Ball() { return *Engine::Scene::Active().FindFirst<BallObject>(); }
    static const StagesEntity& Story() { return *Game::GetRepository<StageRepository>()->repoEntity(); }

    static void CollectStars(int count) {
        std::vector<StageStar*> stars;
        Stage().node().GetComponentsInChildren(stars);
        ASSERT_GE(static_cast<int>(stars.size()), count);
        for (int i = 0; i < count; ++i) stars[static_cast<std::size_t>(i)]->OnBallTrigerred(Ball());
    }
    // The contact of the end or of the hazard, then the popup it brings, shown and settled.
    template <class Popup>
    static Popup& Finish(bool win) {
        Popup& popup = EndLiveStageFor<Popup>(win);
        Seconds(1);
        return popup;
    }
    static void Win() {
        Finish<Gravlo::UI::UIPopupWin>(true).buttonNextLevel->onClick.Raise();
        EXPECT_TRUE(Until([] { return Gravlo::Probe::GameProbe::ShownPopupTypes().empty(); }, 2))
            << "the win popup did not go within 2 s";
    }
    // The game time the restart began.
    static double Lose() {
        Finish<Gravlo::UI::UIPopupDefeat>(false).buttonRestart->onClick.Raise();
        const double restartedAt = Engine::Time::time();
        EXPECT_TRUE(Until([] { return Gravlo::Probe::GameProbe::ShownPopupTypes().empty(); }, 2))
            << "the defeat popup did not go within 2 s";
        return restartedAt;
    }
    // The attempt begun at `startedAt` is won `seconds` after it with `stars`.
    static void WinAfter(double startedAt, int stars, double seconds) {
        Seconds(startedAt + seconds - Engine::Time::time());
        CollectStars(stars);
        Win();
    }
    // As the chapter map will start one.
    static void Replay(int catalogueIndex, int stars, double seconds) {
        ASSERT_TRUE(Flow().ReplayStage(catalogueIndex));
        WinAfter(Engine::Time::time(), stars, seconds);
    }

    std::unique_ptr<Testing::FixtureFolder> fixture_;
};

struct BestsAttempt {
    int stars;
    double seconds;
};

struct BestsReplayCase {
    const char* name;
    BestsAttempt first, replay, best;
};

TEST_F(StageBests, AReplayKeepsTheBetterOfTheStarsAndOfTheTimeAndNeverLowersEither) {
    const BestsReplayCase cases[] = {
        {"Better", {1, 6}, {3, 3}, {3, 3}},
        {"Equal", {2, 4}, {2, 4}, {2, 4}},
        {"Worse", {3, 3}, {1, 6}, {3, 3}},
        {"MoreStarsButSlower", {1, 3}, {3, 6}, {3, 3}},
        {"NoStarsButQuicker", {2, 6}, {0, 3}, {2, 3}},
    };
    for (const BestsReplayCase& test : cases) {
        SCOPED_TRACE(test.name);
        Relaunch();
        WinAfter(Lose(), test.first.stars, test.first.seconds);
        Replay(1, test.replay.stars, test.replay.seconds);

        const StageStarsEntity::Best* best = Bests().BestOf("fixture-1");
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->stars, test.best.stars);
        EXPECT_NEAR(best->time, test.best.seconds, kFrame);
        EXPECT_EQ(Stages().starTotal(), test.best.stars);
        EXPECT_EQ(Screen().Find("WidgetStarTotal/Text")->GetComponent<Engine::UI::Text>()->text,
                  std::to_string(test.best.stars) + "/9");
    }
}

TEST_F(StageBests, AReplayLeavesTheStoryWhereItWasAndNextLevelGoesBackToIt) {
    Win();
    Win();
    ASSERT_EQ(Story().currentStageIndex, 3);
    ASSERT_EQ(Story().fakeStageIndex, 2);
    const std::string storedStory = Engine::KeyValueStore::GetString(StageRepository::ID);
    const std::size_t publisherReports = JournalLinesWith(R"("sdk":"publisher")").size();

    // Left mid-attempt, the story's stage makes way for the replay, and in the same frame already
    // hears none of the replay's contacts.
    ASSERT_TRUE(Flow().ReplayStage(1));
    EXPECT_EQ(Gravlo::Probe::GameProbe::LiveStageIndex(), 1);
    EXPECT_TRUE(Stages().isReplaying());
    EXPECT_EQ(Stages().lastUnlockedLevelIndex, 2);
    Lose();  // the restart plays the replay again
    EXPECT_EQ(Gravlo::Probe::GameProbe::LiveStageIndex(), 1);
    EXPECT_TRUE(Stages().isReplaying());
    CollectStars(3);
    Finish<Gravlo::UI::UIPopupWin>(true);

    EXPECT_EQ(Story().currentStageIndex, 3);
    EXPECT_EQ(Story().fakeStageIndex, 2);
    EXPECT_EQ(Engine::KeyValueStore::GetString(StageRepository::ID), storedStory)
        << "the replay's save writes the story as it was";
    EXPECT_EQ(Bests().BestOf("fixture-1")->stars, 3);
    EXPECT_TRUE(Engine::KeyValueStore::HasKey(StageStarsRepository::ID)) << "the replay's stars are saved";

    Game::GetSceneManager<Gravlo::Architecture::SceneManagerGravlo>()->sceneController->NextStage();
    EXPECT_EQ(Gravlo::Probe::GameProbe::LiveStageIndex(), 3);
    EXPECT_FALSE(Stages().isReplaying());
    EXPECT_EQ(Stages().lastUnlockedLevelIndex, 2);

    // Start, defeat, start after the restart, complete: marked, on the story's index; the publisher,
    // which counts the story's levels, hears none of them.
    const auto replayEvents = JournalLinesWith(R"("replay":true)");
    ASSERT_EQ(replayEvents.size(), 4u);
    for (const std::string& line : replayEvents) {
        EXPECT_NE(line.find(R"("stage_index":2,"stage_id":"stage_1")"), std::string::npos) << line;
    }
    EXPECT_NE(replayEvents.back().find(R"("event":"stage_complete")"), std::string::npos);
    EXPECT_NE(replayEvents.back().find(R"("stage_count":3,"replay":true)"), std::string::npos);
    // The story's stage 3 starting again is the one report since.
    EXPECT_EQ(JournalLinesWith(R"("sdk":"publisher")").size(), publisherReports + 1);
}

TEST_F(StageBests, AReplayIsRefusedWithItsReasonAndLeavesThePlayAsItIs) {
    Win();
    struct Refusal {
        const char* name;
        int catalogueIndex;
        std::string reason;
    };
    const Refusal refusals[] = {
        {"NotWonYet", 2, "stage 2 has not been won yet"},
        {"NotInTheCatalogue", 9, "the catalogue has no stage 9"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        EXPECT_EQ(Flow().ReplayRefusal(refusal.catalogueIndex), refusal.reason);
        EXPECT_FALSE(Flow().ReplayStage(refusal.catalogueIndex));
        EXPECT_EQ(Gravlo::Probe::GameProbe::LiveStageIndex(), 2);
        EXPECT_FALSE(Stages().isReplaying());
    }
    // Between a stage's end and its popup's button the round is not the player's to leave.
    EndLiveStage(false);
    EXPECT_EQ(Flow().ReplayRefusal(1), "the round's end waits for its popup");
    EXPECT_FALSE(Flow().ReplayStage(1));
    EXPECT_EQ(Gravlo::Probe::GameProbe::LiveStageIndex(), 2);
}

class StageDepthBar : public StageBests {
protected:
    static Gravlo::UI::UIWidgetDepthBar& Bar() {
        return *Screen().Find("WidgetDepthBar")->GetComponent<Gravlo::UI::UIWidgetDepthBar>();
    }
    static float KnobAt() { return Bar().knob->layout.anchorMin.y; }
    static bool MarkShown() { return Bar().bestMark->node().activeSelf(); }
    static float MarkAt() { return Bar().bestMark->layout.anchorMin.y; }
    void Hold(double seconds) {
        platform->touches().Press(0, {540, 1300});
        Seconds(seconds);
        platform->touches().Release(0);
        Frame();
    }
};

// The ball sinks 2.5 units a second; with a radius of 0.4 it meets the end (top at -39.5) 39.1 down.
constexpr float kBestsDepthPerSecond = 2.5f / 39.1f;

TEST_F(StageDepthBar, FollowsTheBallAndKeepsTheLostAttemptsDepthAsItsMark) {
    EXPECT_EQ(Bar().depth(), 0.0f);
    EXPECT_FALSE(MarkShown()) << "no earlier attempt";

    Hold(2);
    const float depth = Stages().depth();
    EXPECT_NEAR(depth, 2 * kBestsDepthPerSecond, 0.01f);
    EXPECT_EQ(Bar().depth(), depth);
    EXPECT_EQ(KnobAt(), depth);
    EXPECT_FALSE(MarkShown()) << "the attempt under way is not an earlier one";
    Hold(1);
    EXPECT_NEAR(Bar().depth(), 3 * kBestsDepthPerSecond, 0.01f);

    Lose();
    EXPECT_EQ(Bar().depth(), 0.0f) << "the restart starts at the top";
    EXPECT_EQ(KnobAt(), 0.0f);
    ASSERT_TRUE(MarkShown());
    EXPECT_NEAR(MarkAt(), 3 * kBestsDepthPerSecond, 0.01f);
    EXPECT_EQ(Bar().bestDepth(), Bests().BestDepthOf("fixture-1"));

    // Won, the stage has been gone through; the next one has had no attempt.
    Win();
    EXPECT_EQ(Bests().BestDepthOf("fixture-1"), 1.0f);
    EXPECT_FALSE(MarkShown());
}

TEST_F(StageDepthBar, TheMarkIsTheRecordedBestOfTheRetriedStage) {
    // Each loss's depth, in hold seconds, and the mark the next attempt shows.
    const double holds[] = {4, 1, 6, 2};
    double deepest = 0;
    for (double hold : holds) {
        Hold(hold);
        Lose();
        deepest = std::max(deepest, hold);
        EXPECT_NEAR(MarkAt(), deepest * kBestsDepthPerSecond, 0.01f) << "after a hold of " << hold << " s";
    }
}

}  // namespace
