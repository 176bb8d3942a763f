/*
 * Drives the gameplay HUD and the result popups through a running headless main scene and checks
 * what they show. The fixture finds nodes by path, hands stars straight to the ball's trigger
 * handler, ends stages through EndLiveStageFor and steps frames until animations are over. Labels,
 * sprites, recorded sounds and the stage repository are then read back as the evidence. Order
 * matters: stars are collected before the stage ends, a popup is shown before its button is
 * raised, and it is left to hide before the next stage is ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Game.h"
#include "framework/ui/EventSystemController.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StageStar.h"
#include "game/gameplay/StarsInteractor.h"
#include "game/skins/SkinsInteractor.h"
#include "game/ui/UIPopupDefeat.h"
#include "game/ui/UIPopupSettings.h"
#include "game/ui/UIPopupWin.h"
#include "game/ui/UIScreenGameplay.h"
#include "game/ui/UIWidgetSaveNotice.h"
#include "game/ui/UIWidgetStageHint.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/content/HeadlessMainScene.h"
#include "support/engine/FailingKeyValueStore.h"

using namespace Orvex::Architecture;
using namespace Gravlo;

namespace {

// The real main scene, started headless, with a few ways to play a stage.
class Hud : public Testing::HeadlessMainScene {
protected:
    // The result of Find is dereferenced at once, so the name has to be that of a popup under
    // LayerPopup. A hidden popup is found too, which the first test relies on.
    Engine::Node& Popup(const char* name) const {
        return *Interface().Find(std::string("UICanvas/LayerPopup/") + name);
    }
    // A path that leads nowhere gives "<missing path>" as the text, so the comparison fails and
    // names the path instead of dereferencing null. A node that is found must carry a Text.
    static std::string TextOf(Engine::Node& node, const char* path) {
        Engine::Node* label = node.Find(path);
        return label ? label->GetComponent<Engine::UI::Text>()->text : "<missing " + std::string(path) + ">";
    }
    std::string LevelLabel() const { return TextOf(Screen(), "WidgetLevelValue/Text"); }
    std::string StarCounter() const { return TextOf(Screen(), "WidgetStarsCollected/Count"); }

    // Looked up anew on each call, because winning destroys the stage and the next one is another
    // object. Call it only while a stage is live, and don't keep the reference past the stage's
    // end.
    static Gameplay::StageObject& Stage() {
        return *Game::GetInteractor<Gameplay::StageInteractor>()->currentStage;
    }
    static Gameplay::BallObject& Ball() { return *Engine::Scene::Active().FindFirst<Gameplay::BallObject>(); }
    static std::vector<Gameplay::StageStar*> Stars() {
        std::vector<Gameplay::StageStar*> stars;
        Stage().node().GetComponentsInChildren(stars);
        return stars;
    }
    // Calls the star's own handler with the ball, so no flight has to be steered. It takes the
    // first `count` stars found under the stage. A failed ASSERT returns from this helper only:
    // the test that called it runs on.
    static void CollectStars(int count) {
        const auto stars = Stars();
        ASSERT_GE(static_cast<int>(stars.size()), count);
        for (int i = 0; i < count; ++i) stars[static_cast<std::size_t>(i)]->OnBallTrigerred(Ball());
    }
    // Gives up after 60 frames without failing, so a test that needs the popup gone has to assert
    // it afterwards.
    static void WaitUntilHidden(Orvex::UI::UIElement& element) {
        for (int frame = 0; frame < 60 && element.isActive(); ++frame) Frame();
    }
    // Judges the row by sprite name: with StarFull on two of Star1 to Star3 the result is 2,
    // whichever two they are.
    static int FullStars(Engine::Node& popup) {
        int full = 0;
        for (int i = 1; i <= 3; ++i)
            if (popup.Find("Panel/WidgetStarsResults/Star" + std::to_string(i))
                    ->GetComponent<Engine::UI::Image>()
                    ->sprite->name == "StarFull")
                ++full;
        return full;
    }
};

TEST_F(Hud, ShowsTheGameplayScreenAndKeepsTheResultPopupsHiddenAndReady) {
    EXPECT_TRUE(Screen().GetComponent<UI::UIScreenGameplay>()->isActive());
    EXPECT_EQ(LevelLabel(), "LEVEL 1");
    EXPECT_EQ(StarCounter(), "0 x");
    for (const char* name : {"UIPopupWin", "UIPopupDefeat"}) {
        EXPECT_FALSE(Popup(name).activeSelf()) << name;
        // The two pointers collapse into one bool, so either button will do: the win popup carries
        // ButtonNextLevel and the defeat popup ButtonRestart. Finding it while the popup is hidden
        // shows that the popup is already built.
        EXPECT_NE(Popup(name).Find("Panel/ButtonNextLevel") || Popup(name).Find("Panel/ButtonRestart"),
                  false);
    }
    // How many elements there are grows with the interface; the framework's tests check the counting.
    const auto& lines = Engine::Log::captured();
    // rfind with position 0 matches only at the start of the line, so the number after the prefix
    // is left open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Engine::Log::Line& line) {
        return line.level == Engine::Log::Level::Info &&
               line.text.rfind("UI is initialized. Total elements count = ", 0) == 0;
    }));
}

TEST_F(Hud, WinPopupShowsTheStageWonAndTheNextLevelButtonMovesTheHudOn) {
    CollectStars(2);
    EXPECT_EQ(StarCounter(), "2 x");

    UI::UIPopupWin& popup = EndLiveStageFor<UI::UIPopupWin>(true);
    EXPECT_EQ(TextOf(popup.node(), "Panel/TextLevelValue"), "Level 1");
    EXPECT_EQ(FullStars(popup.node()), 2);

    // Drops the sounds of the stage and of the popup's showing, so that the front entry below is
    // the button's own.
    platform->audio().Clear();
    // The handlers run inside Raise: the label and the counter are read next with no frame in
    // between, so the next stage has to be set up by then.
    popup.buttonNextLevel->onClick.Raise();
    ASSERT_FALSE(platform->audio().playedNames().empty());
    EXPECT_EQ(platform->audio().playedNames().front(), "Click");
    EXPECT_EQ(LevelLabel(), "LEVEL 2");
    EXPECT_EQ(StarCounter(), "0 x");
    EXPECT_TRUE(popup.isActive()) << "the popup animates out after the next stage is set up";

    WaitUntilHidden(popup);
    EXPECT_FALSE(popup.isActive());
    EXPECT_FALSE(popup.node().activeSelf());
}

// One star is carried into the popup, then the restart has to clear the counter while the level
// stays at 1. The second defeat comes with no star collected.
TEST_F(Hud, DefeatPopupShowsTheNumberOnTheHudAndRestartResetsTheStarCounter) {
    CollectStars(1);
    UI::UIPopupDefeat& popup = EndLiveStageFor<UI::UIPopupDefeat>(false);
    EXPECT_EQ(TextOf(popup.node(), "Panel/TextLevelValue"), "Level 1");
    EXPECT_EQ(LevelLabel(), "LEVEL 1");
    EXPECT_EQ(FullStars(popup.node()), 1);

    popup.buttonRestart->onClick.Raise();
    EXPECT_EQ(StarCounter(), "0 x");
    EXPECT_EQ(LevelLabel(), "LEVEL 1");
    WaitUntilHidden(popup);

    // The star row shows fewer stars after a showing with more.
    UI::UIPopupDefeat& again = EndLiveStageFor<UI::UIPopupDefeat>(false);
    // The same popup object is shown again, so a star filled by the first showing would still be
    // there unless each showing redraws the row: 1 the first time, 0 now.
    EXPECT_EQ(&again, &popup);
    EXPECT_EQ(FullStars(again.node()), 0);
}

// The popup is shown twice and its button raised once per showing. If each showing added a handler
// and left the old one subscribed, the second press would click twice.
TEST_F(Hud, ResultButtonsOfAShownPopupNeverStackHandlers) {
    UI::UIPopupDefeat& popup = EndLiveStageFor<UI::UIPopupDefeat>(false);
    popup.buttonRestart->onClick.Raise();
    WaitUntilHidden(popup);
    EndLiveStageFor<UI::UIPopupDefeat>(false);

    // Leaves the first restart's click out of the count, so the 1 below belongs to the second
    // press alone.
    platform->audio().Clear();
    popup.buttonRestart->onClick.Raise();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(Hud, TappingTheSettingsButtonClicksAndOpensTheSettingsPopup) {
    ASSERT_NE(Screen().Find("ButtonSettings"), nullptr);
    // The point lies on ButtonSettings as the scene lays it out; moving that button means changing
    // this point and the one in the hint test.
    platform->touches().Tap(0, {957, 147});
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Popup("UIPopupSettings").GetComponent<UI::UIPopupSettings>()->isActive());
    // The popup opens over the gameplay screen and does not replace it.
    EXPECT_TRUE(Screen().GetComponent<UI::UIScreenGameplay>()->isActive());
}

// Follows one hint widget through a HUD tap, a touch on the stage, a restart and a new stage. The
// reference stays good throughout because the widget belongs to the screen, not to the stage.
TEST_F(Hud, StageHintTellsHowToPlayUntilTheFirstTouchAndComesBackOnlyForANewStage) {
    auto& hint = *Screen().GetComponentInChildren<UI::UIWidgetStageHint>();
    EXPECT_TRUE(hint.isShowing());
    EXPECT_EQ(hint.textHint->text, "Hold to sink, lift to stop");

    // A touch on a HUD button does not play the stage, so the hint stays.
    platform->touches().Tap(0, {957, 147});
    Seconds(0.1);
    EXPECT_TRUE(hint.isShowing());
    auto& settings = *Popup("UIPopupSettings").GetComponent<UI::UIPopupSettings>();
    // The tap above also opened the settings popup, which has to be closed again before the stage
    // itself can be touched.
    settings.Hide();
    WaitUntilHidden(settings);

    platform->touches().Press(0, {540, 1500});
    Seconds(0.1);
    platform->touches().Release(0);
    // isShowing turns false with the touch, while the alpha still needs the fade to reach 0. The
    // two are therefore checked apart, the second after the fade time plus a 0.05 s margin.
    EXPECT_FALSE(hint.isShowing());
    Seconds(UI::UIWidgetStageHint::kFadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(hint.group->alpha, 0.0f);

    EndLiveStageFor<UI::UIPopupDefeat>(false).buttonRestart->onClick.Raise();
    Frame();
    EXPECT_FALSE(hint.isShowing()) << "a restart is the same stage";
    EndLiveStageFor<UI::UIPopupWin>(true).buttonNextLevel->onClick.Raise();
    Frame();
    EXPECT_TRUE(hint.isShowing()) << "a new stage brings its own description";
    EXPECT_FLOAT_EQ(hint.group->alpha, 1.0f);
    // A description longer than a line wraps inside the hint's width.
    const std::string description =
        Game::GetInteractor<Gameplay::StageInteractor>()->currentStage->info()->GetDescription();
    // Turning line breaks back into spaces undoes the wrapping: "one two\nthree" compares as "one
    // two three". This shows that wrapping swaps spaces for breaks and neither drops nor adds a
    // character.
    std::string shown = hint.textHint->text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown, description);
    // A break is demanded only when the description is too wide for one line, so the test holds
    // for a short description as well.
    if (Engine::UI::Text::MeasureWidth(description, hint.textHint->fontSize) > hint.wrapWidth) {
        EXPECT_NE(hint.textHint->text.find('\n'), std::string::npos) << hint.textHint->text;
    }
    // For a wrapped text this can pass only if the width measured is that of its widest line, not
    // of all its characters in a row.
    EXPECT_LE(Engine::UI::Text::MeasureWidth(hint.textHint->text, hint.textHint->fontSize), hint.wrapWidth);
}

TEST_F(Hud, SaveNoticeShowsWhileSavesFailAndGoesOnceTheRetryStoresEverything) {
    auto& notice = *Screen().Find("WidgetSaveNotice")->GetComponent<UI::UIWidgetSaveNotice>();
    auto& label = *Screen().Find("WidgetSaveNotice/Text")->GetComponent<Engine::UI::Text>();
    EXPECT_FALSE(notice.isShowing());
    EXPECT_EQ(notice.group->alpha, 0.0f);

    // Has to be in place before SaveGame, so that the write meets the failing store.
    Testing::FailingKeyValueStore& store = Testing::FailingKeyValueStore::Install();
    store.failWrites = true;
    Game::SaveGame();
    Seconds(UI::UIWidgetSaveNotice::kFadeSeconds);
    EXPECT_TRUE(notice.isShowing());
    EXPECT_EQ(label.text, "Progress can't be saved right now");
    EXPECT_EQ(notice.group->alpha, 1.0f);

    store.failWrites = false;  // nothing saves until the retry, a few seconds on
    // The test doesn't call SaveGame again, so the notice can only go away through the game's own
    // retry, which gets 5 seconds.
    ASSERT_TRUE(Until([&] { return !notice.isShowing(); }, 5)) << "no retry stored the game";
    // Shows that the retry really wrote the stage data and didn't merely take the notice down.
    EXPECT_TRUE(Engine::KeyValueStore::HasKey(Gameplay::StageRepository::ID));
    Seconds(UI::UIWidgetSaveNotice::kFadeSeconds);
    EXPECT_EQ(notice.group->alpha, 0.0f);
}

TEST_F(Hud, StarCounterPopsForEachStarAndSettles) {
    Engine::Node& counter = *Screen().Find("WidgetStarsCollected");
    CollectStars(1);
    // Caught in mid-animation: after 0.08 s the scale must be above 1.15, and 0.3 s later exactly
    // back at 1, so that pops don't add up from star to star.
    Seconds(0.08);
    EXPECT_GT(counter.transform().localScale().x, 1.15f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(counter.transform().localScale().x, 1.0f);
}

TEST_F(Hud, SkinsButtonShowsTheWornSkin) {
    auto& skins = *Game::GetInteractor<Skins::SkinsInteractor>();
    // The Image is looked up once and kept, so the last check needs the same component to have
    // taken the new sprite.
    const auto& icon = *Screen().Find("ButtonSkins/Icon")->GetComponent<Engine::UI::Image>();
    EXPECT_EQ(icon.sprite, skins.selectedSkin()->info().skinIcon());
    // Ends up as the last listed skin that isn't worn. With a single skin it stays null and the
    // assertion below stops the test.
    Skins::Skin* other = nullptr;
    for (Skins::Skin* skin : skins.GetSkinsList())
        if (skin != skins.selectedSkin()) other = skin;
    ASSERT_NE(other, nullptr);
    skins.SelectSkin(nullptr, *other);
    Frame();
    EXPECT_EQ(icon.sprite, other->info().skinIcon());
}

TEST_F(Hud, NextLevelButtonAnswersARealTapOnceThePopupIsIn) {
    UI::UIPopupWin& popup = EndLiveStageFor<UI::UIPopupWin>(true);
    // The popup is in, and the skin bar has moved and let go of the UI.
    for (int frame = 0; frame < 90; ++frame) Frame();
    // Goes through touch input instead of onClick.Raise, so it also fails if something covers the
    // button or the UI still ignores touches.
    platform->touches().Tap(0, {540, 1295});
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(LevelLabel(), "LEVEL 2");
    WaitUntilHidden(popup);
    EXPECT_FALSE(popup.isActive());
}

// Two taps on a result popup's button, some frames apart, as a quick double tap lands them.
struct DoubleTap {
    // True ends the stage as won and taps ButtonNextLevel; false ends it as lost and taps
    // ButtonRestart.
    bool win;
    int framesApart;
};

class HudDoubleTap : public Hud, public ::testing::WithParamInterface<DoubleTap> {};

TEST_P(HudDoubleTap, OnAResultButtonActsOnce) {
    const DoubleTap tap = GetParam();
    // The two popup types are siblings, and a conditional expression needs one common type, hence
    // the cast of both branches to their base.
    Orvex::UI::UIPopupAnim& popup =
        tap.win ? static_cast<Orvex::UI::UIPopupAnim&>(EndLiveStageFor<UI::UIPopupWin>(true))
                : static_cast<Orvex::UI::UIPopupAnim&>(EndLiveStageFor<UI::UIPopupDefeat>(false));
    for (int frame = 0; frame < 90; ++frame) Frame();  // in, and the skin bar has let go of the UI
    int starts = 0;
    // Subscribed only once the popup is in, so the stage that has just been played isn't counted
    // and the expected total is exactly 1.
    Game::GetInteractor<Gameplay::StageInteractor>()->OnStageStartedEvent.Subscribe(
        [&](Gameplay::StageObject&) { ++starts; });
    const Engine::Node& button =
        *popup.node().Find(tap.win ? "Panel/ButtonNextLevel" : "Panel/ButtonRestart");

    TapOn(button);
    for (int frame = 0; frame < tap.framesApart; ++frame) Frame();
    TapOn(button);
    WaitUntilHidden(popup);
    // Half as many frames again as the wait's limit, so that a second start or a late stage build
    // has time to show up.
    for (int frame = 0; frame < 30; ++frame) Frame();

    EXPECT_EQ(starts, 1);
    EXPECT_EQ(LevelLabel(), tap.win ? "LEVEL 2" : "LEVEL 1");
    // This index counts from 0 while the label counts from 1: after one win it is 1 and the HUD
    // reads LEVEL 2.
    EXPECT_EQ(Game::GetRepository<Gameplay::StageRepository>()->repoEntity()->fakeStageIndex,
              tap.win ? 1 : 0);
    std::vector<Gameplay::StageObject*> stages;
    // Walks every root of the scene, since a surplus stage might hang anywhere and currentStage
    // would show only one of them.
    for (std::size_t root = 0; root < Engine::Scene::Active().rootCount(); ++root)
        Engine::Scene::Active().root(root).GetComponentsInChildren(stages, true);
    EXPECT_EQ(stages.size(), 1u);
    EXPECT_EQ(Clicks(), 1);
}

INSTANTIATE_TEST_SUITE_P(Hud, HudDoubleTap,
                         ::testing::Values(DoubleTap{true, 1}, DoubleTap{true, 2}, DoubleTap{true, 5},
                                           DoubleTap{true, 10}, DoubleTap{false, 1}, DoubleTap{false, 10}),
                         [](const ::testing::TestParamInfo<DoubleTap>& info) {
                             // Builds names such as NextLevel_5FramesApart. Googletest needs them
                             // unique within the suite, so two cases must not share both fields.
                             return std::string(info.param.win ? "NextLevel" : "Restart") + "_" +
                                    std::to_string(info.param.framesApart) + "FramesApart";
                         });

TEST_F(Hud, TheSceneControllerBuildsNoStageWhileOneIsLive) {
    auto& controller = *Game::GetSceneManager<Architecture::SceneManagerGravlo>()->sceneController;
    Gameplay::StageObject* first = &Stage();
    // Called with a stage still live, this must change nothing except to log an error that names
    // the stage.
    controller.NextStage();
    EXPECT_EQ(&Stage(), first);
    EXPECT_TRUE(Engine::Log::Contains(
        Engine::Log::Level::Error,
        "SceneController: the next stage is not built while stage '" + first->node().name() + "' is live"));

    // Held weakly: the next stage may be built where the won one was, so an address proves nothing.
    const Engine::Ref<Gameplay::StageObject> won = first;
    EndLiveStageFor<UI::UIPopupWin>(true);
    EXPECT_FALSE(won) << "the won stage is destroyed";
    // The popup's button is not pressed here: the controller is asked directly, and with the won
    // stage gone the same call now builds one.
    controller.NextStage();
    ASSERT_TRUE(Game::GetInteractor<Gameplay::StageInteractor>()->currentStage) << "the next stage is built";
    Gameplay::StageObject* second = &Stage();
    // The refusal has to hold for the stage the controller has just built, not only for the one
    // the scene started with.
    controller.NextStage();
    EXPECT_EQ(&Stage(), second);
}

}  // namespace
