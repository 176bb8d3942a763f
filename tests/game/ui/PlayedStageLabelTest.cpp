/*
 * Checks how the stage being played is named, first as plain text from PlayedStage and then on the
 * running scene's HUD pill and result popups. A table fixes the wording in capitals and in title
 * case. The scene tests move between story, replay and daily stage through the scene controller,
 * end each stage and press the popup's button to go on. A popup's line is read before Continue,
 * which sets up the next stage and hides the popup.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/stages/DailyStages.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "framework/Game.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/daily/CivilDate.h"
#include "game/daily/DailyClock.h"
#include "game/daily/DailyRepository.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "game/ui/UIPopupDefeat.h"
#include "game/ui/UIPopupWin.h"
#include "game/ui/UIWidgetLevelValue.h"
#include "support/content/HeadlessMainScene.h"

using namespace Gravlo;
using Orvex::Architecture::Game;
using UI::PlayedStage;

namespace {

struct PlayedLabelCase {
    PlayedStage played;
    // Shows up only in the story's labels; the replay and daily rows carry one to prove that it is
    // ignored.
    int storyLevel;
    const char* capitals;
    const char* title;
};

// The last number of a played stage is the daily streak: 0 leaves it out of the label, 1 gives "1
// DAY" and 4 gives "4 DAYS". For a replay the middle number is the stage named.
TEST(PlayedStageLabel, NamesTheStoryLevelTheReplayedStageOrTheDailyStageWithItsStreak) {
    using Kind = PlayedStage::Kind;
    const PlayedLabelCase cases[] = {
        {{Kind::story, 0, 0}, 1, "LEVEL 1", "Level 1"},
        {{Kind::story, 0, 0}, 42, "LEVEL 42", "Level 42"},
        {{Kind::replay, 3, 0}, 12, "REPLAY 3", "Replay 3"},
        {{Kind::replay, 17, 0}, 20, "REPLAY 17", "Replay 17"},
        {{Kind::daily, 0, 0}, 5, "DAILY", "Daily"},
        {{Kind::daily, 0, 1}, 5, "DAILY \u00B7 1 DAY", "Daily \u00B7 1 Day"},
        {{Kind::daily, 0, 4}, 5, "DAILY \u00B7 4 DAYS", "Daily \u00B7 4 Days"},
        {{Kind::daily, 0, 365}, 5, "DAILY \u00B7 365 DAYS", "Daily \u00B7 365 Days"},
    };
    for (const PlayedLabelCase& test : cases) {
        SCOPED_TRACE(test.capitals);
        // Without a second argument the label comes in capitals, as the pill shows it; the popups
        // use the title case.
        EXPECT_EQ(test.played.Label(test.storyLevel), test.capitals);
        EXPECT_EQ(test.played.Label(test.storyLevel, PlayedStage::Case::title), test.title);
    }
}

// The real main scene: the HUD's pill and the result popups' level line through a story stage, a
// replay, the daily stage and the way back.
class PlayedStageHud : public Testing::HeadlessMainScene {
protected:
    static Gameplay::StageInteractor& Flow() { return *Game::GetInteractor<Gameplay::StageInteractor>(); }
    static Gameplay::SceneController& Controller() {
        return *Game::GetSceneManager<Architecture::SceneManagerGravlo>()->sceneController;
    }
    static Engine::UI::Text& Pill() {
        return *Screen().Find("WidgetLevelValue/Text")->GetComponent<Engine::UI::Text>();
    }
    static std::string PopupLine(Orvex::UI::UIPopupAnim& popup) {
        return popup.node().Find("Panel/TextLevelValue")->GetComponent<Engine::UI::Text>()->text;
    }
    static Gameplay::BallObject& Ball() { return *Engine::Scene::Active().FindFirst<Gameplay::BallObject>(); }

    // One overload for each popup type, because the buttons differ. The wait ends after 60 frames
    // even if the popup is still up.
    static void Continue(UI::UIPopupWin& popup) {
        popup.buttonNextLevel->onClick.Raise();
        for (int frame = 0; frame < 60 && popup.isActive(); ++frame) Frame();
    }
    static void Continue(UI::UIPopupDefeat& popup) {
        popup.buttonRestart->onClick.Raise();
        for (int frame = 0; frame < 60 && popup.isActive(); ++frame) Frame();
    }
    // The pill's label, checked to fit the pill as the label is laid out.
    static std::string PillLabel() {
        const Engine::UI::Text& text = Pill();
        // Dividing by kCharacterWidth and multiplying by kCapitalWidth restates the measured width
        // for capitals, which the pill's labels are written in. The 0.01 absorbs float rounding.
        EXPECT_LE(Engine::UI::Text::MeasureWidth(text.text, text.fontSize) /
                      Engine::UI::Text::kCharacterWidth * UI::UIWidgetLevelValue::kCapitalWidth,
                  UI::UIWidgetLevelValue::kFitWidth + 0.01f)
            << text.text;
        return text.text;
    }
};

TEST_F(PlayedStageHud, AReplayIsNamedByItsStageUntilTheStoryIsBack) {
    EXPECT_EQ(PillLabel(), "LEVEL 1");
    // Kept to show at the end that a story label gets this size back after the replay's label.
    const float authoredSize = Pill().fontSize;
    UI::UIPopupWin& win = EndLiveStageFor<UI::UIPopupWin>(true);
    EXPECT_EQ(PopupLine(win), "Level 1");
    Continue(win);
    EXPECT_EQ(PillLabel(), "LEVEL 2");

    ASSERT_TRUE(Controller().ReplayStage(1));
    EXPECT_EQ(PillLabel(), "REPLAY 1");
    UI::UIPopupDefeat& defeat = EndLiveStageFor<UI::UIPopupDefeat>(false);
    EXPECT_EQ(PopupLine(defeat), "Replay 1");
    Continue(defeat);
    EXPECT_EQ(PillLabel(), "REPLAY 1") << "a restart plays the replay again";
    UI::UIPopupWin& replayWin = EndLiveStageFor<UI::UIPopupWin>(true);
    // The popup has to name the replay although that stage no longer exists, so its line can't be
    // read from a live stage.
    EXPECT_EQ(PopupLine(replayWin), "Replay 1") << "the won replay is gone when it shows";
    Continue(replayWin);
    EXPECT_EQ(PillLabel(), "LEVEL 2") << "the next stage is the story's";
    EXPECT_FLOAT_EQ(Pill().fontSize, authoredSize);

    // The map's PLAY (the story's return) in the middle of a replay.
    ASSERT_TRUE(Controller().ReplayStage(1));
    EXPECT_EQ(PillLabel(), "REPLAY 1");
    // Leaves the replay unfinished and with no popup, and the pill must follow at once.
    ASSERT_TRUE(Controller().ReturnToStory());
    EXPECT_EQ(PillLabel(), "LEVEL 2");
    EXPECT_EQ(PopupLine(EndLiveStageFor<UI::UIPopupDefeat>(false)), "Level 2");
}

struct DailyPillCase {
    const char* name;
    // The streak as saved, which counts only if the last win was today or yesterday: 4 with a win
    // on 2027-03-07 shows no streak on 2027-03-10.
    int storedStreak;
    const char* lastWon;  // "" for never
    const char* playing;  // the pill while it is played
    const char* lost;     // the defeat popup's line
    const char* won;      // the win popup's line, the win counted
};

TEST_F(PlayedStageHud, TheDailyStageIsNamedWithTheStreakAndTheStoryComesBackAfterIt) {
    const auto today = *Daily::CivilDate::Parse("2027-03-10");
    // A win adds a day at most once per date: 4 won yesterday becomes 5, 6 already won today stays
    // 6, and a broken streak starts again at 1.
    const DailyPillCase cases[] = {
        {"first daily", 0, "", "DAILY", "Daily", "Daily \u00B7 1 Day"},
        {"won yesterday", 4, "2027-03-09", "DAILY \u00B7 4 DAYS", "Daily \u00B7 4 Days",
         "Daily \u00B7 5 Days"},
        {"broken streak", 4, "2027-03-07", "DAILY", "Daily", "Daily \u00B7 1 Day"},
        {"won today", 6, "2027-03-10", "DAILY \u00B7 6 DAYS", "Daily \u00B7 6 Days", "Daily \u00B7 6 Days"},
    };
    // The date is fixed and its stage registered before any case starts the daily stage, so the
    // results don't depend on the day the test runs.
    Daily::DailyClock::SetToday(today);
    Content::RegisterDailyStage(today);
    auto& repository = *Game::GetRepository<Daily::DailyRepository>();
    for (const DailyPillCase& test : cases) {
        SCOPED_TRACE(test.name);
        Daily::DailyEntity record;
        record.streak = test.storedStreak;
        record.lastWonDate = test.lastWon;
        // Tests the first character, so the empty date of the "never" case adds no win to the
        // record.
        if (*test.lastWon) record.won.push_back({test.lastWon, 2});
        // Puts a fresh record in place for every case, so the win of the case before doesn't count
        // in the next.
        repository.SetData(record);

        ASSERT_TRUE(Controller().StartDailyStage());
        EXPECT_EQ(PillLabel(), test.playing);
        UI::UIPopupDefeat& defeat = EndLiveStageFor<UI::UIPopupDefeat>(false);
        EXPECT_EQ(PopupLine(defeat), test.lost);
        Continue(defeat);
        EXPECT_EQ(PillLabel(), test.playing) << "a restart plays the daily stage again";
        UI::UIPopupWin& win = EndLiveStageFor<UI::UIPopupWin>(true);
        EXPECT_EQ(PopupLine(win), test.won);
        Continue(win);
        // Daily wins don't move the story, so every pass of the loop ends on LEVEL 1.
        EXPECT_EQ(PillLabel(), "LEVEL 1") << "the story's stage, not won, is next";
        EXPECT_FALSE(Flow().isPlayingDaily());
    }
}

}  // namespace
