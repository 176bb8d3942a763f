// The skins popup in the real main scene, started headless and driven by taps through the event system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SkinsPalette.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITraversal.h"
#include "game/skins/Skin.h"
#include "game/ui/UIPopupSkins.h"
#include "game/ui/UIWidgetSkin.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/game/skins/SkinsScene.h"

using namespace Testing;
using Engine::Render::Color;
using Gravlo::Skins::Skin;
using Gravlo::Skins::SkinRarity;
namespace Palette = Gravlo::Content::SkinsPalette;

namespace {

// Steps are a sixtieth of a second, so Frames(30) plays half a second of game time at once,
// without waiting on a real clock.
void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Runtime::Tick(1.0f / 60);
}

// Starts the main scene anew for each test and gives helpers that tap controls and read back what
// is shown. The lookups search the live scene on every call, so they stay right after the popup is
// closed, destroyed and made again.
class SkinsPopup : public ::testing::Test {
protected:
    void SetUp() override { Start(Gravlo::Content::DefaultContentFolder()); }

    // Kept apart from SetUp so that a derived fixture can start the same scene on another content
    // folder. A failed assertion here only returns from Start, but as it happens during SetUp,
    // GoogleTest then skips the test body.
    void Start(const std::filesystem::path& content) {
        platform = &Platform::Headless::HeadlessPlatform::Install();
        ASSERT_TRUE(StartMainScene(content));
        Frames(1);
    }

    Platform::Headless::HeadlessPlatform* platform = nullptr;

    static Engine::Node& Interface() { return *Engine::Scene::Active().FindRoot("[INTERFACE]"); }
    static Engine::Node* Hud() { return Interface().Find("UICanvas/LayerScreen/UIScreenGameplay"); }
    // Gives null while the scene holds no such popup, which is how the closing tests tell that it
    // is gone. The helpers built on it, such as List and TapPopup, need an open popup.
    static Gravlo::UI::UIPopupSkins* Popup() {
        return Engine::Scene::Active().FindFirst<Gravlo::UI::UIPopupSkins>();
    }
    static Engine::Node& List() { return *Popup()->node().Find("Panel/WidgetSkinsList"); }

    // A real finger on the control's centre, then the frames a quick tap takes.
    static void Tap(Platform::Headless::HeadlessPlatform& on, Engine::Node& control) {
        // The rectangle is worked out at the moment of the tap, so the finger lands where the
        // control is now. A control with no screen rectangle stops the helper before the
        // dereference below.
        const auto rect = Engine::UI::UITraversal::ScreenRectOf(control);
        ASSERT_TRUE(rect) << control.name();
        on.touches().Tap(0, rect->center());
        // The finger goes down in the first frame and lifts in the second; the third leaves time
        // for the outcome to show.
        Frames(3);
    }
    void TapHud(const char* name) { Tap(*platform, *Hud()->Find(name)); }
    void TapPopup(const std::string& path) {
        Engine::Node* control = Popup()->node().Find(path);
        // Catches a wrong path before the null would be dereferenced. It leaves this helper only,
        // so the calling test goes on with the failure recorded.
        ASSERT_NE(control, nullptr) << path;
        Tap(*platform, *control);
    }
    // Works only for a skin whose rarity is listed now, because other skins have no tile to find.
    // For "bskin_mint" the last part of the path is "Skin_bskin_mint".
    void TapTile(const std::string& skinId) { TapPopup("Panel/WidgetSkinsList/Container/Skin_" + skinId); }

    // Opens the popup from the HUD and lets its show animation finish.
    void Open() {
        TapHud("ButtonSkins");
        ASSERT_NE(Popup(), nullptr);
        Frames(20);
    }

    // Counts since the last audio Clear, so a test clears the record right before the tap it
    // measures.
    int Clicks() const {
        int clicks = 0;
        for (const std::string& sound : platform->audio().playedNames()) clicks += sound == "Click";
        return clicks;
    }

    // The live tiles, in list order.
    static std::vector<Gravlo::UI::UIWidgetSkin*> Tiles() {
        std::vector<Gravlo::UI::UIWidgetSkin*> tiles;
        Engine::Node& container = *List().Find("Container");
        // Looks at direct children only and passes over those without the skin component, so other
        // nodes in the container do not count as tiles.
        for (std::size_t i = 0; i < container.childCount(); ++i)
            if (auto* tile = container.child(i).GetComponent<Gravlo::UI::UIWidgetSkin>())
                tiles.push_back(tile);
        return tiles;
    }
    static std::vector<std::string> TileNames() {
        std::vector<std::string> names;
        for (const auto* tile : Tiles()) names.push_back(tile->node().name());
        return names;
    }
    // Returns every bordered tile rather than the first, so comparing with a single name also
    // proves that no second border is left on.
    static std::vector<std::string> TilesWithBorder() {
        std::vector<std::string> names;
        for (const auto* tile : Tiles())
            if (tile->node().Find("Border")->activeSelf()) names.push_back(tile->node().name());
        return names;
    }
    // Builds the expected names from the catalogue in its own order, so comparing them with
    // TileNames checks the order as well as the content.
    static std::vector<std::string> TileNamesOf(SkinRarity rarity) {
        std::vector<std::string> names;
        for (const Skin* skin : Testing::Skins().GetSkinsList())
            if (skin->info().rarity() == rarity) names.push_back("Skin_" + skin->info().id());
        return names;
    }
    static std::string Counter() {
        return List().Find("SkinsCounter")->GetComponent<Engine::UI::Text>()->text;
    }
    static Color CounterColor() {
        return List().Find("SkinsCounter")->GetComponent<Engine::UI::Text>()->color;
    }
    static Color ImageColor(Engine::Node& node, const char* path) {
        return node.Find(path)->GetComponent<Engine::UI::Image>()->color;
    }
    static std::string ExpectedCounter() {
        return std::to_string(Testing::Skins().GetUnlockedSkinsCount()) + "/" +
               std::to_string(Testing::Skins().GetSkinsCount());
    }
};

TEST_F(SkinsPopup, OpensFromTheHudOnSimpleInSimpleColoursWithTheWholeCatalogueCounted) {
    // An unlocked Legendary skin counts while only the Simple ones are listed.
    Testing::Skins().UnlockSkin(Testing::Skins().GetSkin("bskin_gold"));
    // Drops sounds made before this point, so that the one click counted below comes from the HUD
    // button.
    platform->audio().Clear();
    Open();

    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Popup()->isActive());
    EXPECT_EQ(TileNames(), TileNamesOf(SkinRarity::Simple));
    EXPECT_EQ(Counter(), ExpectedCounter());
    // The literal guards against both sides of the check above being wrong in the same way. The
    // Legendary skin unlocked at the start is among the 3, though it has no tile here.
    EXPECT_EQ(Counter(), "3/12");
    EXPECT_EQ(CounterColor(), Palette::kSimple);
    EXPECT_EQ(ImageColor(List(), "TopLine"), Palette::kSimple);
    EXPECT_EQ(ImageColor(List(), "Background"), Palette::kListBackSimple);
    EXPECT_EQ(TilesWithBorder(), std::vector<std::string>{"Skin_bskin_default"});
    for (const auto* tile : Tiles()) {
        SCOPED_TRACE(tile->node().name());
        const Skin& skin = *tile->attachedSkin();
        // The lock is the inverse of the unlocked state, so it is checked on tiles of either kind.
        EXPECT_EQ(tile->node().Find("Locked")->activeSelf(), !skin.state().isUnlocked);
        EXPECT_EQ(tile->node().Find("Icon")->GetComponent<Engine::UI::Image>()->sprite,
                  skin.info().skinIcon());
        EXPECT_EQ(ImageColor(tile->node(), "Mark"), Palette::kSimple);
    }
}

TEST_F(SkinsPopup, TappingAnUnlockedSkinNotWornClicksDressesTheBallAndMovesTheBorder) {
    Open();
    // Opening the popup clicks too, so the record is emptied after it and before the tile is
    // tapped.
    platform->audio().Clear();
    TapTile("bskin_mint");

    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Testing::Skins().IsSkinSelected(Testing::Skins().GetSkin("bskin_mint")));
    // A list of exactly one model shows that the new one replaced the old and was not added beside
    // it.
    EXPECT_EQ(ModelsOnBall(),
              std::vector<std::string>{Testing::Skins().GetSkin("bskin_mint").info().prefabName()});
    EXPECT_EQ(TilesWithBorder(), std::vector<std::string>{"Skin_bskin_mint"});
}

TEST_F(SkinsPopup, TappingALockedSkinOrTheWornOneDoesNothingAndPlaysNothing) {
    Open();
    int selections = 0;
    Testing::Skins().OnNewSkinSelectedEvent.Subscribe([&](Engine::Object*) { ++selections; });
    // Two different reasons to refuse: the first skin is locked, the second is already worn.
    for (const char* skinId : {"bskin_coral", "bskin_default"}) {
        SCOPED_TRACE(skinId);
        platform->audio().Clear();
        TapTile(skinId);
        // Compares the whole record, not just the clicks, so a refusal sound would fail as well.
        EXPECT_EQ(platform->audio().playedNames(), std::vector<std::string>{});
        EXPECT_EQ(selections, 0);
        EXPECT_EQ(Testing::Skins().selectedSkin()->info().id(), "bskin_default");
        EXPECT_EQ(ModelsOnBall(),
                  std::vector<std::string>{Testing::Skins().GetSkin("bskin_default").info().prefabName()});
        EXPECT_EQ(TilesWithBorder(), std::vector<std::string>{"Skin_bskin_default"});
    }
}

// One tab with what it must show: line is for the counter text and the top line, back for the list
// background, mark for each tile.
struct TabCase {
    const char* tab;
    SkinRarity rarity;
    Color line;
    Color back;
    Color mark;
};

class SkinsPopupTabs : public SkinsPopup, public ::testing::WithParamInterface<TabCase> {};

TEST_P(SkinsPopupTabs, ListTheirRarityInItsColoursAndKeepTheCounter) {
    const TabCase& test = GetParam();
    Open();
    // Taken before the tab changes, since the counter covers the whole catalogue and must not
    // follow the listed rarity.
    const std::string counter = Counter();
    TapPopup(std::string("Panel/") + test.tab);

    EXPECT_EQ(Popup()->shownRarity(), test.rarity);
    EXPECT_EQ(TileNames(), TileNamesOf(test.rarity));
    EXPECT_EQ(Counter(), counter);
    EXPECT_EQ(CounterColor(), test.line);
    EXPECT_EQ(ImageColor(List(), "TopLine"), test.line);
    EXPECT_EQ(ImageColor(List(), "Background"), test.back);
    for (const auto* tile : Tiles())
        EXPECT_EQ(ImageColor(tile->node(), "Mark"), test.mark) << tile->node().name();
    // The chosen tab is shown at full colour, the others dimmed.
    for (const char* tab : {"TabSimple", "TabRare", "TabLegendary"})
        EXPECT_EQ(ImageColor(Popup()->node(), (std::string("Panel/") + tab).c_str()) == Color::White(),
                  std::string(tab) == test.tab)
            << tab;
}

// The popup opens on Simple, so the last case taps the tab that is already chosen and expects the
// same result as a real change.
INSTANTIATE_TEST_SUITE_P(EachRarity, SkinsPopupTabs,
                         ::testing::Values(TabCase{"TabRare", SkinRarity::Rare, Palette::kRare,
                                                   Palette::kListBackRare, Palette::kRare},
                                           TabCase{"TabLegendary", SkinRarity::Legendary, Palette::kLegendary,
                                                   Palette::kListBackLegendary, Palette::kLegendary},
                                           TabCase{"TabSimple", SkinRarity::Simple, Palette::kSimple,
                                                   Palette::kListBackSimple, Palette::kSimple}));

TEST_F(SkinsPopup, ASelectionFromOutsideTheTilesLeavesTheBordersUntilTheListIsFilledAgain) {
    Open();
    // Passed to SelectSkin in place of a tile, so the change does not come from the list.
    Engine::Node summary("summary");
    Testing::Skins().SelectSkin(&summary, Testing::Skins().GetSkin("bskin_mint"));
    Frames(1);
    EXPECT_EQ(ModelsOnBall(),
              std::vector<std::string>{Testing::Skins().GetSkin("bskin_mint").info().prefabName()});
    EXPECT_EQ(TilesWithBorder(), std::vector<std::string>{"Skin_bskin_default"});

    // Going to another tab and back fills the Simple list twice over, and the border is then
    // placed by the skin worn at that time.
    TapPopup("Panel/TabRare");
    TapPopup("Panel/TabSimple");
    EXPECT_EQ(TilesWithBorder(), std::vector<std::string>{"Skin_bskin_mint"});
}

TEST_F(SkinsPopup, TheCloseButtonAnimatesItOutAndTheNextShowStartsAgainOnSimple) {
    Open();
    TapPopup("Panel/TabLegendary");
    // Kept because Popup() returns null after the hide. It may be used only until the animation
    // ends, as the node is destroyed then.
    Gravlo::UI::UIPopupSkins* shown = Popup();
    platform->audio().Clear();
    TapPopup("Panel/ButtonCloseSkins");
    EXPECT_TRUE(shown->isActive()) << "the popup stays while it animates out";
    Frames(30);
    EXPECT_EQ(Popup(), nullptr) << "a popup made on request is destroyed when it hides";
    EXPECT_TRUE(Hud()->GetComponent<Orvex::UI::UIElement>()->isActive());

    // Nothing of the closed popup still listens to the selections.
    Testing::Skins().SelectSkin(nullptr, Testing::Skins().GetSkin("bskin_mint"));

    Open();
    // Legendary was the last tab used, so this shows that the choice is not carried over to the
    // new popup.
    EXPECT_EQ(Popup()->shownRarity(), SkinRarity::Simple);
    EXPECT_EQ(TileNames(), TileNamesOf(SkinRarity::Simple));
    // The skin was changed while no popup existed, and the new list still marks it.
    EXPECT_EQ(TilesWithBorder(), std::vector<std::string>{"Skin_bskin_mint"});
}

TEST_F(SkinsPopup, ATapBesideThePanelClosesIt) {
    Open();
    // Well outside the panel: the top-left corner of the screen.
    platform->touches().Tap(0, {20, 20});
    Frames(30);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(SkinsPopup, AFingerHeldOnThePopupDoesNotMoveTheBall) {
    Engine::Node& ball = *Engine::Scene::Active().FindFirst<Gravlo::Gameplay::BallObject>()->ballObject;
    // Holds one finger at a fixed point for half a second and returns how far the ball went down:
    // positive when its y fell, zero when it stayed. The release gets its own frame, so the next
    // hold begins with a new touch.
    const auto hold = [&] {
        const float before = ball.transform().position().y;
        platform->touches().Press(0, {540, 1500});
        Frames(30);
        platform->touches().Release(0);
        Frames(1);
        return before - ball.transform().position().y;
    };
    Open();
    // Exact equality is meant: the touch must not reach the ball at all, not even slightly.
    EXPECT_EQ(hold(), 0.0f);
    TapPopup("Panel/ButtonCloseSkins");
    Frames(30);
    EXPECT_GT(hold(), 0.0f) << "the same finger moves the ball once the popup is gone";
}

// Runs the same scene on a catalogue of one Simple and one Rare skin, so the Legendary tab has
// nothing to list.
class SkinsPopupWithoutLegendary : public SkinsPopup {
protected:
    void SetUp() override {
        // The files must be written before Start, which loads the scene from this folder. Only the
        // first skin is unlocked by default, hence the counter "1/2" in the test.
        content.WriteSkinFile("SkinInfos.json", R"({"skins": [
            {"id": "bskin_default", "prefabName": "ball_default", "rarity": "Simple", "isUnlockedByDefault": true,
             "look": {"base": "#5B7CFF", "accent": "#FFFFFF", "pattern": "Band"}},
            {"id": "bskin_ocean", "prefabName": "ball_ocean", "rarity": "Rare",
             "look": {"base": "#1E90FF", "accent": "#A7F3FF", "pattern": "Ring"}}]})");
        content.WriteSkinFile("PlayerSkinsCollectingConfig.json",
                              R"({"pairs": [{"skinId": "bskin_ocean", "chanceWeight": 1}]})");
        Start(content.folder());
    }
    ContentCopy content;
};

TEST_F(SkinsPopupWithoutLegendary, ARarityWithNoSkinsLeavesTheListEmpty) {
    Open();
    EXPECT_EQ(TileNames(), std::vector<std::string>{"Skin_bskin_default"});
    EXPECT_EQ(Counter(), "1/2");
    TapPopup("Panel/TabLegendary");
    EXPECT_EQ(TileNames(), std::vector<std::string>{});
    // The colours follow the chosen tab even when there is no tile to show.
    EXPECT_EQ(CounterColor(), Palette::kLegendary);
}

}  // namespace
