#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Game.h"
#include "framework/ui/EventSystemController.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageStar.h"
#include "game/gameplay/StarsInteractor.h"
#include "game/ui/UIPopupDefeat.h"
#include "game/ui/UIPopupSettings.h"
#include "game/ui/UIPopupWin.h"
#include "game/ui/UIScreenGameplay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/content/HeadlessMainScene.h"

using namespace Orvex::Architecture;
using namespace Gravlo;

namespace {

// The real main scene, started headless, with a few ways to play a stage.
class Hud : public Testing::HeadlessMainScene {
protected:
    Engine::Node& Popup(const char* name) const {
        return *Interface().Find(std::string("UICanvas/LayerPopup/") + name);
    }
    static std::string TextOf(Engine::Node& node, const char* path) {
        Engine::Node* label = node.Find(path);
        return label ? label->GetComponent<Engine::UI::Text>()->text : "<missing " + std::string(path) + ">";
    }
    std::string LevelLabel() const { return TextOf(Screen(), "WidgetLevelValue"); }
    std::string StarCounter() const { return TextOf(Screen(), "WidgetStarsCollected/Count"); }

    static Gameplay::StageObject& Stage() {
        return *Game::GetInteractor<Gameplay::StageInteractor>()->currentStage;
    }
    static Gameplay::BallObject& Ball() { return *Engine::Scene::Active().FindFirst<Gameplay::BallObject>(); }
    static std::vector<Gameplay::StageStar*> Stars() {
        std::vector<Gameplay::StageStar*> stars;
        Stage().node().GetComponentsInChildren(stars);
        return stars;
    }
    static void CollectStars(int count) {
        const auto stars = Stars();
        ASSERT_GE(static_cast<int>(stars.size()), count);
        for (int i = 0; i < count; ++i) stars[static_cast<std::size_t>(i)]->OnBallTrigerred(Ball());
    }
    // Ends the stage as a trigger contact would and waits for the result popup.
    template <class Popup>
    static Popup& Finish(bool win) {
        if (win)
            Stage().endOfStage->OnBallTrigerred(Ball());
        else
            Stage().node().GetComponentInChildren<Gameplay::StageObstacle>(true)->OnBallTrigerred(Ball());
        Popup* popup = nullptr;
        for (int frame = 0; frame < 60 && !(popup && popup->isActive()); ++frame) {
            Frame();
            popup = Engine::Scene::Active().FindFirst<Popup>();
        }
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    static void WaitUntilHidden(Orvex::UI::UIElement& element) {
        for (int frame = 0; frame < 60 && element.isActive(); ++frame) Frame();
    }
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
        EXPECT_NE(Popup(name).Find("Panel/ButtonNextLevel") || Popup(name).Find("Panel/ButtonRestart"),
                  false);
    }
    // How many elements there are grows with the interface; the framework's tests check the counting.
    const auto& lines = Engine::Log::captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Engine::Log::Line& line) {
        return line.level == Engine::Log::Level::Info &&
               line.text.rfind("UI is initialized. Total elements count = ", 0) == 0;
    }));
}

TEST_F(Hud, WinPopupShowsTheStageWonAndTheNextLevelButtonMovesTheHudOn) {
    CollectStars(2);
    EXPECT_EQ(StarCounter(), "2 x");

    UI::UIPopupWin& popup = Finish<UI::UIPopupWin>(true);
    EXPECT_EQ(TextOf(popup.node(), "Panel/TextLevelValue"), "Level 1");
    EXPECT_EQ(FullStars(popup.node()), 2);

    platform->audio().Clear();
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

TEST_F(Hud, DefeatPopupShowsTheNumberOnTheHudAndRestartResetsTheStarCounter) {
    CollectStars(1);
    UI::UIPopupDefeat& popup = Finish<UI::UIPopupDefeat>(false);
    EXPECT_EQ(TextOf(popup.node(), "Panel/TextLevelValue"), "Level 1");
    EXPECT_EQ(LevelLabel(), "LEVEL 1");
    EXPECT_EQ(FullStars(popup.node()), 1);

    popup.buttonRestart->onClick.Raise();
    EXPECT_EQ(StarCounter(), "0 x");
    EXPECT_EQ(LevelLabel(), "LEVEL 1");
    WaitUntilHidden(popup);

    // The star row shows fewer stars after a showing with more.
    UI::UIPopupDefeat& again = Finish<UI::UIPopupDefeat>(false);
    EXPECT_EQ(&again, &popup);
    EXPECT_EQ(FullStars(again.node()), 0);
}

TEST_F(Hud, ResultButtonsOfAShownPopupNeverStackHandlers) {
    UI::UIPopupDefeat& popup = Finish<UI::UIPopupDefeat>(false);
    popup.buttonRestart->onClick.Raise();
    WaitUntilHidden(popup);
    Finish<UI::UIPopupDefeat>(false);

    platform->audio().Clear();
    popup.buttonRestart->onClick.Raise();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(Hud, TappingTheSettingsButtonClicksAndOpensTheSettingsPopup) {
    ASSERT_NE(Screen().Find("ButtonSettings"), nullptr);
    platform->touches().Tap(0, {957, 147});
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Popup("UIPopupSettings").GetComponent<UI::UIPopupSettings>()->isActive());
    EXPECT_TRUE(Screen().GetComponent<UI::UIScreenGameplay>()->isActive());
}

TEST_F(Hud, NextLevelButtonAnswersARealTapOnceThePopupIsIn) {
    UI::UIPopupWin& popup = Finish<UI::UIPopupWin>(true);
    // The popup is in, and the skin bar has moved and let go of the UI.
    for (int frame = 0; frame < 90; ++frame) Frame();
    platform->touches().Tap(0, {540, 1295});
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(LevelLabel(), "LEVEL 2");
    WaitUntilHidden(popup);
    EXPECT_FALSE(popup.isActive());
}

}  // namespace
