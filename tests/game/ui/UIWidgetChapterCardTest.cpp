// The chapter card and the chapter's music, played through the real main scene: a chapter's opening
// stage brings its card over the start, a touch plays at once and sends it away, the stage's hint
// follows it in its place, neither hides a piece of the stage on any screen, and the music follows the
// chapter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITraversal.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/ChapterBook.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageManager.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacleBase.h"
#include "game/gameplay/StageStarsRepository.h"
#include "game/render/ScreenBox.h"
#include "game/render/WorldView.h"
#include "game/ui/UIPopupSettings.h"
#include "game/ui/UIWidgetChapterCard.h"
#include "game/ui/UIWidgetStageHint.h"
#include "game/ui/UIWidgetStageNotice.h"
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
    static UI::UIWidgetStageHint& Hint() {
        return *Engine::Scene::Active().FindFirst<UI::UIWidgetStageHint>();
    }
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

TEST_F(ChapterCardScene, LeftAloneItStaysAMomentThenFadesAndTheStagesHintTakesItsPlace) {
    ASSERT_TRUE(Hint().isShowing());
    EXPECT_FLOAT_EQ(Hint().group->alpha, 0) << "the hint waits while the card is up";
    Seconds(UI::UIWidgetChapterCard::kHoldSeconds - 0.2);
    EXPECT_FLOAT_EQ(CardAlpha(), 1);
    EXPECT_FLOAT_EQ(Hint().group->alpha, 0);
    Seconds(0.2 + UI::UIWidgetChapterCard::kFadeOutSeconds + 0.05);
    EXPECT_FLOAT_EQ(CardAlpha(), 0);
    EXPECT_FLOAT_EQ(Hint().group->alpha, 1) << "the hint comes once the card has gone";
    EXPECT_EQ(Engine::UI::UITraversal::ScreenRectOf(Hint().node()),
              Engine::UI::UITraversal::ScreenRectOf(Card().node()))
        << "one place for both";
    // It stays until the first touch, however long that takes.
    Seconds(5);
    EXPECT_TRUE(Hint().isShowing());
    platform->touches().Tap(0, {540, 1500});
    Seconds(UI::UIWidgetStageHint::kFadeSeconds + 0.05);
    EXPECT_FALSE(Hint().isShowing());
    EXPECT_FLOAT_EQ(Hint().group->alpha, 0);
}

TEST_F(ChapterCardScene, TheTouchThatSendsTheCardAwayPlaysPastTheHintToo) {
    platform->touches().Tap(0, {540, 1500});
    Seconds(UI::UIWidgetChapterCard::kTouchFadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(CardAlpha(), 0);
    EXPECT_FALSE(Hint().isShowing());
    Seconds(1);
    EXPECT_FLOAT_EQ(Hint().group->alpha, 0) << "a played stage brings no hint";
}

// The settings opened over the card: it goes at once rather than show through the dim, the hint
// takes its place, and stays once the popup is closed, the stage not yet played.
TEST_F(ChapterCardScene, APopupSendsTheCardAwayAtOnceAndTheHintOutlastsIt) {
    const auto settings = [] {
        Engine::Node* node = Interface().Find("UICanvas/LayerPopup/UIPopupSettings");
        return node && node->activeInHierarchy() ? node->GetComponent<UI::UIPopupSettings>() : nullptr;
    };
    TapOn(*Screen().Find("ButtonSettings"));
    ASSERT_TRUE(Until([&] { return settings() != nullptr; }, 2)) << "the settings opening";
    Frame();
    EXPECT_FALSE(Card().isShowing());
    EXPECT_FLOAT_EQ(CardAlpha(), 0);
    EXPECT_FLOAT_EQ(Hint().group->alpha, 1);
    settings()->Hide();
    ASSERT_TRUE(Until([&] { return settings() == nullptr; }, 2)) << "the settings closing";
    Seconds(UI::UIWidgetChapterCard::kHoldSeconds);
    EXPECT_FALSE(Card().isVisible()) << "a card sent away does not come back";
    EXPECT_TRUE(Hint().isShowing());
    EXPECT_FLOAT_EQ(Hint().group->alpha, 1);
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

struct ScreenShape {
    const char* name;
    float outputWidth, outputHeight;
    Engine::Screen::Insets insets;  // reference pixels
};

// Every piece of the live stage, and the ball, as boxes on the screen.
std::vector<Engine::Render::Rect> PiecesOnScreen() {
    const auto* camera = Engine::Scene::Active().FindFirst<Gameplay::CameraFollow>();
    const Render::WorldView view(camera ? camera->transform().position().y : 0, Engine::Screen::height());
    std::vector<Engine::Collider::Shape> shapes;
    std::vector<Gameplay::StageObstacleBase*> pieces;
    Game::GetInteractor<Gameplay::StageInteractor>()->currentStage->node().GetComponentsInChildren(pieces);
    for (const Gameplay::StageObstacleBase* piece : pieces)
        for (const Engine::Collider* volume : piece->Volumes())
            if (volume->isActiveAndEnabled()) shapes.push_back(volume->WorldShape());
    shapes.push_back(Engine::Scene::Active().FindFirst<Gameplay::BallObject>()->ballCollider->WorldShape());
    std::vector<Engine::Render::Rect> boxes;
    for (const Engine::Collider::Shape& shape : shapes)
        boxes.push_back(Engine::Render::Rect::Around(Render::ScreenBox::Of(shape, view).Corners()));
    return boxes;
}

// Each chapter's opening stage, on the shortest phone, tall ones with their notches and home bars,
// and a landscape window (letterboxed to the shortest frame): from the stage's build until the hint
// that follows the card has shown a moment, no panel that can be seen covers any part of a piece
// within the screen, nor the ball.
TEST_F(ChapterCardScene, NeitherTheCardNorTheHintCoversAPieceOfAChaptersOpeningOnAnyScreen) {
    const ScreenShape shapes[] = {
        {"360x640", 360, 640, {}},
        {"390x844 with a notch", 390, 844, {130, 0, 94, 0}},
        {"412x915 with a status bar", 412, 915, {63, 0, 0, 0}},
        {"1280x720 landscape", 1280, 720, {}},
    };
    auto* bests = Game::GetRepository<Gameplay::StageStarsRepository>();
    const auto book = Gameplay::ChapterBook::Registered();
    ASSERT_TRUE(book);
    for (const ScreenShape& shape : shapes) {
        Engine::Screen::Set(Engine::Screen::HeightFor(shape.outputWidth, shape.outputHeight), shape.insets);
        for (const Gameplay::Chapter& chapter : book->chapters()) {
            const Gameplay::StageInfo* opening = nullptr;
            for (const auto& info : Gameplay::StageManager::instance()->stagesMap)
                if (info->stageIndex() == chapter.firstStage) opening = info.get();
            if (!opening) continue;  // a chapter waiting for its stages
            SCOPED_TRACE(std::string(shape.name) + ", stage " + std::to_string(chapter.firstStage));
            // Built as the map's replay builds it, which brings the card as the story does.
            bests->RecordWin(opening->id(), 1, 20);
            ASSERT_TRUE(Stages().ReplayStage(chapter.firstStage));
            Frame();
            ASSERT_EQ(StageIndex(), chapter.firstStage);
            ASSERT_TRUE(Card().isShowing());
            const double built = Engine::Time::unscaledTime();
            double hintShown = 0;
            const bool hintCame = Until(
                [&] {
                    for (const UI::UIWidgetStageNotice* notice :
                         {static_cast<UI::UIWidgetStageNotice*>(&Card()),
                          static_cast<UI::UIWidgetStageNotice*>(&Hint())}) {
                        if (!notice->isVisible()) continue;
                        const auto panel = Engine::UI::UITraversal::ScreenRectOf(notice->node());
                        if (!panel) {
                            ADD_FAILURE() << notice->node().name() << " is not on the canvas";
                            return true;
                        }
                        if (panel->Intersect(Engine::Screen::safeArea()) != *panel) {
                            ADD_FAILURE() << notice->node().name() << " reaches out of the safe area";
                            return true;
                        }
                        for (const Engine::Render::Rect& piece : PiecesOnScreen()) {
                            if (piece.yMax() <= 0 || piece.y >= Engine::Screen::height()) continue;
                            const Engine::Render::Rect covered = panel->Intersect(piece);
                            if (!covered.empty()) {
                                ADD_FAILURE()
                                    << notice->node().name() << " [" << panel->y << ", " << panel->yMax()
                                    << "] covers a piece at [" << piece.y << ", " << piece.yMax() << "] "
                                    << Engine::Time::unscaledTime() - built << " s after the build";
                                return true;
                            }
                        }
                    }
                    if (Hint().isVisible()) hintShown += kFrame;
                    return hintShown >= 0.5;
                },
                UI::UIWidgetChapterCard::kHoldSeconds + UI::UIWidgetChapterCard::kFadeOutSeconds + 1);
            if (HasFailure()) return;
            EXPECT_TRUE(hintCame) << "the stage's hint never showed after the card";
        }
    }
}

}  // namespace
