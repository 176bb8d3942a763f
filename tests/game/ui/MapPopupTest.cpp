// The chapter map on the real main scene: opened from the HUD, it shows each stage's best stars as
// recorded, replays a won stage without moving the story, ignores a locked one, plays the story's
// stage on, pages through the chapters and fits the screen of a tall phone as of a 16:9 one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITraversal.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/ChapterBook.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageManager.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StageStar.h"
#include "game/gameplay/StageStarsRepository.h"
#include "game/probe/GameProbe.h"
#include "game/ui/UIPopupMap.h"
#include "game/ui/UIPopupWin.h"
#include "game/ui/UIWidgetMapStage.h"
#include "support/content/HeadlessMainScene.h"

namespace {

namespace GameProbe = Gravlo::Probe::GameProbe;
using Gravlo::UI::UIPopupMap;
using Gravlo::UI::UIWidgetMapStage;
using Orvex::Architecture::Game;
namespace Gameplay = Gravlo::Gameplay;

// Three reference units make one CSS pixel: 48 x 3 = 144, and 1080 / 3 = 360 pixels across.
constexpr float kThumb = 144;  // 48 CSS px at the 1080-wide reference

// Plays through the same controls as a player: the map is opened from its HUD button and its tiles
// and buttons are tapped. Stage, ball and map are looked up on every call, since stages are
// replaced during a test.
class ChapterMap : public Testing::HeadlessMainScene {
protected:
    static Gameplay::StageInteractor& Stages() { return *Game::GetInteractor<Gameplay::StageInteractor>(); }
    // Returns a reference into the repository, so it shows later changes. A test that needs the
    // state from before has to copy it, as `const auto story = Story()` does.
    static const Gameplay::StagesEntity& Story() {
        return *Game::GetRepository<Gameplay::StageRepository>()->repoEntity();
    }
    static Gameplay::StageObject& Stage() { return *Stages().currentStage; }
    static Gameplay::BallObject& Ball() { return *Engine::Scene::Active().FindFirst<Gameplay::BallObject>(); }

    static Engine::Node* MapNode() { return Interface().Find("UICanvas/LayerPopup/UIPopupMap"); }
    // Checks for a missing node first, so it can be polled at any moment. The node must be active
    // along with its parents and the popup itself must count as active.
    static bool MapShown() {
        const Engine::Node* node = MapNode();
        return node && node->activeInHierarchy() && node->GetComponent<UIPopupMap>()->isActive();
    }
    static UIPopupMap& Map() { return *MapNode()->GetComponent<UIPopupMap>(); }
    // Throws with the path in the message, so a renamed control fails the test by name instead of
    // through a null pointer.
    static Engine::Node& Control(const std::string& path) {
        Engine::Node* node = MapNode()->Find("Panel/" + path);
        if (!node) throw std::runtime_error("no map control Panel/" + path);
        return *node;
    }
    // The index counts from 1, as the stages do: Tile(3) is the node whose name is NAME_PREFIX
    // followed by 3.
    static UIWidgetMapStage& Tile(int catalogueIndex) {
        return *Control("Stages/" + std::string(UIWidgetMapStage::NAME_PREFIX) +
                        std::to_string(catalogueIndex))
                    .GetComponent<UIWidgetMapStage>();
    }

    // The further 0.4 s after the map counts as shown lets its controls come to rest before a test
    // taps or measures them. A failed ASSERT leaves only this helper.
    void OpenMap() {
        TapOn(*Screen().Find("ButtonMap"));
        ASSERT_TRUE(Until(MapShown, 2)) << "the map did not open within 2 s";
        Seconds(0.4);  // popped in
    }
    void Tap(const std::string& path) {
        TapOn(Control(path));
        Seconds(0.1);
    }
    // Closes nothing itself: the tap before it must have done that. It waits up to 2 s for the map
    // to go and fails if it stays.
    static void CloseAndSettle() {
        ASSERT_TRUE(Until([] { return !MapShown(); }, 2)) << "the map stayed";
    }

    // The story's stage won with `stars`, and the next one built by the win popup's button.
    static void WinStory(int stars) {
        std::vector<Gameplay::StageStar*> found;
        Stage().node().GetComponentsInChildren(found);
        ASSERT_GE(static_cast<int>(found.size()), stars);
        for (int i = 0; i < stars; ++i) found[static_cast<std::size_t>(i)]->OnBallTrigerred(Ball());
        Stage().endOfStage->OnBallTrigerred(Ball());
        Gravlo::UI::UIPopupWin* popup = nullptr;
        // The lambda fills in `popup` as it polls, so the pointer may be used only after this
        // assertion has passed.
        ASSERT_TRUE(Until(
            [&] {
                popup = Engine::Scene::Active().FindFirst<Gravlo::UI::UIPopupWin>();
                return popup && popup->isActive();
            },
            2));
        Seconds(1);
        popup->buttonNextLevel->onClick.Raise();
        // Waits for every popup to be gone, so that the next tap on the HUD isn't caught by one
        // still closing.
        ASSERT_TRUE(Until([] { return GameProbe::ShownPopupTypes().empty(); }, 2));
    }
};

TEST_F(ChapterMap, ShowsEachStagesBestStarsAsRecordedAndTheStorysStageToPlay) {
    // Covers each star count once. The 0 matters most: a stage won without a star must still look
    // won and not locked.
    const int won[] = {3, 1, 0, 2};
    for (const int stars : won) WinStory(stars);
    OpenMap();

    const auto* bests = Game::GetRepository<Gameplay::StageStarsRepository>();
    for (int index = 1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        const UIWidgetMapStage& tile = Tile(index);
        // stagesMap counts from 0 and the tiles from 1, so tile 4 belongs to stagesMap[3].
        const auto* best = bests->BestOf(Gameplay::StageManager::instance()->stagesMap[index - 1]->id());
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(tile.look(), UIWidgetMapStage::Look::Won);
        EXPECT_EQ(tile.shownStars(), best->stars);
        EXPECT_EQ(tile.shownStars(), won[index - 1]);
        // Counts the stars really drawn, each adding 1 if it is active and carries StarFull. The
        // tile's own shownStars() could be right while the picture is wrong.
        int full = 0;
        for (const auto& star : tile.stars)
            full += star->node().activeInHierarchy() && star->sprite->name == "StarFull";
        EXPECT_EQ(full, won[index - 1]) << "gold stars drawn";
        EXPECT_EQ(tile.textNumber->text, std::to_string(index));
    }
    // Four wins bring the story to stage 5. Stages 6 to 10, the rest of the chapter's page, are
    // still ahead and locked.
    EXPECT_EQ(Tile(5).look(), UIWidgetMapStage::Look::Story);
    EXPECT_TRUE(Tile(5).storyMark->activeSelf());
    for (int index = 6; index <= 10; ++index) {
        EXPECT_EQ(Tile(index).look(), UIWidgetMapStage::Look::Locked) << index;
        EXPECT_TRUE(Tile(index).lockMark->activeSelf()) << index;
        EXPECT_FALSE(Tile(index).button->interactable) << index;
    }
    // 3 + 1 + 0 + 2 = 6 stars won, over all the stars the stages offer.
    EXPECT_EQ(Map().textStarTotal->text, "6/" + std::to_string(Stages().starsAvailable()));
    EXPECT_EQ(Map().textChapter->text, "CHAPTER 1");
}

TEST_F(ChapterMap, TappingAWonStageReplaysItAndLeavesTheStoryWhereItWas) {
    WinStory(1);
    WinStory(2);
    // A copy, taken with the story on stage 3 after two wins, to compare with once the replay has
    // started and again once it is won.
    const auto story = Story();
    OpenMap();
    Tap("Stages/MapStage_1");
    CloseAndSettle();
    EXPECT_EQ(GameProbe::LiveStageIndex(), 1);
    EXPECT_TRUE(Stages().isReplaying());
    EXPECT_EQ(Story().currentStageIndex, story.currentStageIndex);
    EXPECT_EQ(Story().fakeStageIndex, story.fakeStageIndex);

    // Won for more stars, the replay raises the record the map shows and the story stays.
    WinStory(3);
    EXPECT_EQ(Story().currentStageIndex, story.currentStageIndex);
    EXPECT_EQ(GameProbe::LiveStageIndex(), story.currentStageIndex);
    OpenMap();
    EXPECT_EQ(Tile(1).shownStars(), 3);
}

TEST_F(ChapterMap, TappingALockedStageDoesNothing) {
    WinStory(1);
    OpenMap();
    const Gameplay::StageObject* live = &Stage();
    // Read after the map is open, so the click of the HUD's map button is already in the number.
    const int clicks = Clicks();
    Tap("Stages/MapStage_5");
    // Gives a delayed close or stage change time to show before the checks that nothing happened.
    Seconds(0.5);
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(&Stage(), live);
    EXPECT_FALSE(Stages().isReplaying());
    EXPECT_EQ(Clicks(), clicks) << "not even the click";
}

struct MapPlayCase {
    const char* name;
    // Starts a replay of stage 2 first, so that the story's stage is not the live one when the map
    // opens.
    bool fromReplay;
    const char* control;
};

TEST_F(ChapterMap, PlayClosesTheMapAndPlaysTheStorysStage) {
    const MapPlayCase cases[] = {
        {"OnTheStorysStage", false, "ButtonMapPlay"},
        {"FromAReplay", true, "ButtonMapPlay"},
        {"TheStorysTileFromAReplay", true, "Stages/MapStage_3"},
    };
    // Two wins put the story on stage 3, which is why MapStage_3 is the story's tile in the last
    // case.
    WinStory(1);
    WinStory(1);
    for (const MapPlayCase& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.fromReplay) {
            OpenMap();
            Tap("Stages/MapStage_2");
            CloseAndSettle();
            ASSERT_TRUE(Stages().isReplaying());
        }
        // Taken after the replay has begun, so it is the stage that was live when the map opened:
        // the replay or the story's own.
        const Gameplay::StageObject* before = &Stage();
        OpenMap();
        Tap(test.control);
        CloseAndSettle();
        Frame();
        EXPECT_EQ(GameProbe::LiveStageIndex(), 3);
        EXPECT_FALSE(Stages().isReplaying());
        // Both sides are true in the first case, where the live stage has to survive, and both
        // false from a replay, where the story's stage is built in its place.
        EXPECT_EQ(&Stage() == before, !test.fromReplay) << "the story's stage is kept when it is played";
        EXPECT_EQ(Story().currentStageIndex, 3);
        // Counts from 0, so the story on stage 3 reads 2 here while currentStageIndex reads 3.
        EXPECT_EQ(Story().fakeStageIndex, 2);
        // The map must not leave the stage's input blocked behind it, or the stage could not be
        // played.
        EXPECT_FALSE(Game::GetInteractor<Gameplay::InputInteractor>()->inputController()->isBlocked());
    }
    WinStory(2);
    EXPECT_EQ(Story().currentStageIndex, 4) << "the story's stage played on counts as the story's";
}

TEST_F(ChapterMap, ClosesByItsButtonAndByATapBesideThePanel) {
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "beside" : "close");
        OpenMap();
        if (beside) {
            const auto screen =
                Engine::UI::UITraversal::ScreenRectOf(*MapNode()->Find("ButtonCloseMapOutside"));
            ASSERT_TRUE(screen);
            // 20 units in from two edges of the backdrop, near its corner and so beside the panel.
            platform->touches().Tap(0, {screen->x + 20, screen->yMax() - 20});
        } else {
            Tap("ButtonCloseMap");
        }
        CloseAndSettle();
        EXPECT_FALSE(Stages().isReplaying());
    }
}

TEST_F(ChapterMap, PagesThroughTheChaptersAndOpensOnTheStorysOwn) {
    const auto book = Gameplay::ChapterBook::Registered();
    ASSERT_TRUE(book && book->chapters().size() >= 2) << "the shipped content has chapters";
    OpenMap();
    const std::size_t chapters = Map().chapters().size();
    // Chapters past the catalogue's last stage wait for their stages and have no page yet.
    const int lastStage = Map().chapters().back().stages.back()->stageIndex();
    // A chapter counts once its first stage exists. With stages up to 20 and chapters starting at
    // 1, 11 and 21, two pages are expected.
    EXPECT_EQ(chapters,
              static_cast<std::size_t>(std::count_if(
                  book->chapters().begin(), book->chapters().end(),
                  [&](const Gameplay::Chapter& chapter) { return chapter.firstStage <= lastStage; })));
    EXPECT_EQ(Map().shownChapter(), 0u);
    // The first page has nothing before it, so its arrow is hidden; the last page hides the other
    // one in the same way.
    EXPECT_FALSE(Control("ButtonMapPrevious").activeSelf());
    for (std::size_t page = 1; page < chapters; ++page) {
        ASSERT_TRUE(Control("ButtonMapNext").activeSelf()) << page;
        Tap("ButtonMapNext");
        const Gameplay::Chapter& chapter = book->chapters()[page];
        EXPECT_EQ(Map().shownChapter(), page);
        EXPECT_EQ(Map().textChapter->text, "CHAPTER " + std::to_string(chapter.number));
        // No stage has been won, so every stage past the first chapter must look locked.
        for (int index = chapter.firstStage; index <= chapter.lastStage; ++index)
            EXPECT_EQ(Tile(index).look(), UIWidgetMapStage::Look::Locked) << index;
    }
    EXPECT_FALSE(Control("ButtonMapNext").activeSelf());
    Tap("ButtonMapPrevious");
    // Pages count from 0: the loop stopped on chapters - 1, and one step back is chapters - 2.
    EXPECT_EQ(Map().shownChapter(), chapters - 2);

    // The story in chapter 2 (as a save that has won chapter 1 holds it): the map opens there.
    Tap("ButtonCloseMap");
    CloseAndSettle();
    auto* repository = Game::GetRepository<Gameplay::StageRepository>();
    // Edits a copy and hands it back through SetData, which spares the test from winning a whole
    // chapter. The map is closed first, so that opening it again has to find the story's page
    // afresh.
    Gameplay::StagesEntity story = *repository->repoEntity();
    story.currentStageIndex = book->chapters()[1].firstStage;
    repository->SetData(story);
    OpenMap();
    EXPECT_EQ(Map().shownChapter(), 1u);
    EXPECT_EQ(Tile(book->chapters()[1].firstStage).look(), UIWidgetMapStage::Look::Story);
}

struct MapScreenCase {
    const char* name;
    float outputWidth, outputHeight;
};

// Every control as laid out on the shown popup: a thumb's size, and inside the screen's safe area (the
// backdrop that closes it fills the screen).
TEST_F(ChapterMap, FitsTheScreenWithThumbSizedControlsOnATallPhoneAndA16By9One) {
    // 960 / 540 is about 1.78, a 16:9 screen; 844 / 390 is about 2.16, a tall one.
    const MapScreenCase cases[] = {{"540x960", 540, 960}, {"390x844", 390, 844}};
    for (const MapScreenCase& test : cases) {
        SCOPED_TRACE(test.name);
        Engine::Screen::Set(Engine::Screen::HeightFor(test.outputWidth, test.outputHeight));
        WinStory(2);
        OpenMap();
        std::vector<Engine::UI::Selectable*> controls;
        MapNode()->GetComponentsInChildren(controls);
        int checked = 0;
        for (const Engine::UI::Selectable* control : controls) {
            const auto rect = Engine::UI::UITraversal::ScreenRectOf(control->node());
            ASSERT_TRUE(rect) << control->node().name();
            // Half a unit of slack for rounding in the layout, so 143.5 still passes.
            EXPECT_GE(rect->width, kThumb - 0.5f) << control->node().name();
            EXPECT_GE(rect->height, kThumb - 0.5f) << control->node().name();
            const auto area = control->node().name() == "ButtonCloseMapOutside" ? Engine::Screen::rect()
                                                                                : Engine::Screen::safeArea();
            // A rect equals its intersection with the area only when it lies wholly inside it.
            EXPECT_TRUE(area.Intersect(*rect) == *rect) << control->node().name() << " leaves the screen";
            ++checked;
        }
        // Keeps the loop from passing on too few controls. Close, beside, one arrow on the first
        // page, ten tiles and PLAY make 14.
        EXPECT_GE(checked, 14) << "close, beside, arrows, ten tiles and PLAY";
        Tap("ButtonCloseMap");
        CloseAndSettle();
    }
}

}  // namespace
