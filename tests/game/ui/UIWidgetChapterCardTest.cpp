// The chapter card and the chapter's music, played through the real main scene: a chapter's opening
// stage brings its card over the start, a touch plays at once and sends it away, and the music follows
// the chapter.

#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITraversal.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/ui/UIWidgetChapterCard.h"
#include "support/content/HeadlessMainScene.h"

namespace {

using namespace Gravlo;
using Orvex::Architecture::Game;

class ChapterCardScene : public Testing::HeadlessMainScene {
protected:
    static Gameplay::StageInteractor& Stages() { return *Game::GetInteractor<Gameplay::StageInteractor>(); }
    static UI::UIWidgetChapterCard& Card() {
        return *Engine::Scene::Active().FindFirst<UI::UIWidgetChapterCard>();
    }
    static float CardAlpha() { return Card().group->alpha; }
    static int StageIndex() {
        return Stages().currentStage ? Stages().currentStage->info()->stageIndex() : 0;
    }
    // Wins the live stage and taps on to the next, as a player would.
    void WinAndGoOn() {
        auto* ball = Engine::Scene::Active().FindFirst<Gameplay::BallObject>();
        const int before = StageIndex();
        Seconds(0.5);  // the round under way, as a player reaches the line
        Stages().currentStage->endOfStage->OnBallTrigerred(*ball);
        ASSERT_TRUE(Until(
            [&] {
                if (Stages().hasLiveStage() && StageIndex() != before) return true;
                Engine::Node* next = Interface().Find("UICanvas/LayerPopup/UIPopupWin/Panel/ButtonNextLevel");
                Engine::Node* noThanks =
                    Interface().Find("UICanvas/LayerPopup/UIPopupSummary/Panel/ButtonNoThanks");
                for (Engine::Node* button : {noThanks, next})
                    if (button && button->activeInHierarchy() && Engine::Time::frameCount() % 15 == 0) {
                        TapOn(*button);
                        break;
                    }
                return false;
            },
            20))
            << "stage " << StageIndex() << " live " << Stages().hasLiveStage() << " " << ShownPopups();
    }
    static std::string ShownPopups() {
        std::string shown;
        Engine::Node* layer = Interface().Find("UICanvas/LayerPopup");
        for (std::size_t i = 0; layer && i < layer->childCount(); ++i)
            if (layer->child(i).activeInHierarchy()) shown += " " + layer->child(i).name();
        return shown;
    }
    static float BallY() {
        return Engine::Scene::Active()
            .FindFirst<Gameplay::BallObject>()
            ->ballObject->transform()
            .position()
            .y;
    }
    // A finger held on the card itself for a moment.
    void HoldOnTheCard(double seconds) {
        const auto rect = Engine::UI::UITraversal::ScreenRectOf(Card().node());
        ASSERT_TRUE(rect);
        platform->touches().Press(0, rect->center());
        Seconds(seconds);
        platform->touches().Release(0);
        Frame();
    }
};

TEST_F(ChapterCardScene, TheFirstStageOpensTheFirstChapterAndATouchSendsTheCardAway) {
    ASSERT_EQ(StageIndex(), 1);
    EXPECT_TRUE(Card().isShowing());
    EXPECT_EQ(Card().textNumber->text, "CHAPTER 1");
    EXPECT_EQ(Card().textName->text, "Dusk");
    Seconds(0.1);
    EXPECT_FLOAT_EQ(CardAlpha(), 1);

    const float startY = BallY();
    HoldOnTheCard(UI::UIWidgetChapterCard::kTouchFadeSeconds + 0.05);
    EXPECT_LT(BallY(), startY) << "the card caught the touch that plays";
    EXPECT_FALSE(Card().isShowing());
    EXPECT_FLOAT_EQ(CardAlpha(), 0);
}

TEST_F(ChapterCardScene, LeftAloneItStaysAMomentThenFades) {
    Seconds(UI::UIWidgetChapterCard::kHoldSeconds - 0.2);
    EXPECT_FLOAT_EQ(CardAlpha(), 1);
    Seconds(0.2 + UI::UIWidgetChapterCard::kFadeOutSeconds + 0.05);
    EXPECT_FLOAT_EQ(CardAlpha(), 0);
}

TEST_F(ChapterCardScene, OnlyAChaptersOpeningStageBringsItAndTheMusicFollowsTheChapter) {
    const std::string firstTheme = platform->audio().music();
    EXPECT_EQ(firstTheme, "Music Dusk");
    for (int stage = 2; stage <= 10; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        WinAndGoOn();
        ASSERT_EQ(StageIndex(), stage);
        EXPECT_FALSE(Card().isShowing());
        EXPECT_EQ(platform->audio().music(), firstTheme);
    }
    WinAndGoOn();
    ASSERT_EQ(StageIndex(), 11);
    EXPECT_TRUE(Card().isShowing());
    EXPECT_EQ(Card().shownChapter(), 2);
    EXPECT_EQ(Card().textNumber->text, "CHAPTER 2");
    EXPECT_EQ(Card().textName->text, "Reef");
    Frame();
    EXPECT_EQ(platform->audio().music(), "Music Reef");
}

}  // namespace
