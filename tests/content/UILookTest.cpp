// What the interface's templates promise a player on a phone: every label reads against what is behind
// it, every control is large enough for a finger, and the skin summary's buttons stay clear of where the
// win popup's next-level button was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/ui/SkinRarityLook.h"
#include "content/ui/SkinsPalette.h"
#include "content/ui/UIPalette.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "framework/ui/UIControllerBase.h"
#include "game/render/WorldPalette.h"
#include "game/ui/UIWidgetSkinsList.h"

namespace {

using Engine::Render::Color;
using Engine::Render::Rect;
using Engine::UI::Sprite;
namespace Palette = Gravlo::Content::UIPalette;
namespace SkinsPalette = Gravlo::Content::SkinsPalette;

Color Tinted(Color color, Color tint) {
    return color * tint;
}

// What a label must read against: a gradient is given by its two ends, and a flat backing puts the
// same colour in both fields. `where` is the text a failing check prints.
struct LabelPair {
    std::string where;
    Color label;
    Color behindTop;
    Color behindBottom;
};

// A label drawn with the palette's rule on a sprite's fill.
LabelPair RuledOn(std::string where, const Sprite& fill) {
    // LabelOn picks the label colour from both ends of the fill, so these entries test the rule
    // itself; entries made with On or written out test a fixed colour.
    return {std::move(where), Palette::LabelOn(fill.top, fill.bottom), fill.top, fill.bottom};
}
LabelPair On(std::string where, Color label, const Sprite& fill) {
    return {std::move(where), label, fill.top, fill.bottom};
}

// Collects 31 pairs: 12 fixed ones, 4 for the HUD, 9 for the rarities (three each) and 6 for the
// skins list (two each). A new label or backing is checked only once it has an entry here.
std::vector<LabelPair> LabelPairs() {
    using namespace Engine::UI::Sprites;
    const Sprite panel = Panel();
    std::vector<LabelPair> pairs = {
        RuledOn("primary button", ButtonPrimary()),
        RuledOn("success button (NEXT LEVEL, EQUIP)", ButtonSuccess()),
        RuledOn("neutral button (NO, THANKS)", ButtonNeutral()),
        RuledOn("switch on", Button(Palette::kSuccess)),
        RuledOn("switch off", RoundedRect(Palette::kSwitchOff, 1)),
        On("title on a panel", Palette::kText, panel),
        On("secondary text on a panel", Palette::kSecondaryText, panel),
        On("NEW SKIN! on a panel", Palette::kGold, panel),
        On("STAGE CLEAR! on a panel", Palette::kSuccess, panel),
        On("OUT OF LUCK on a panel", Palette::kHazardText, panel),
        {"loading title on its sky", Palette::kText, Palette::kBackgroundTop, Palette::kBackgroundBottom},
        {"loading tagline on its sky", Palette::kSecondaryText, Palette::kBackgroundTop,
         Palette::kBackgroundBottom},
    };
    // The HUD's pills over the darkest and the brightest things that scroll under them.
    for (const Color world :
         {Gravlo::Render::WorldPalette::kSkyBottom, Gravlo::Render::WorldPalette::kDeepBottom,
          Gravlo::Render::WorldPalette::kStar, Color::White()}) {
        // The backing is blended over the world colour first, because the player sees the mixture.
        // The result is one flat colour, so it stands for both ends.
        const Color behind = Palette::Over(Palette::kHudBacking, world);
        pairs.push_back({"HUD label over the world", Palette::kText, behind, behind});
    }
    const Sprite simplePill = Gravlo::Content::SkinRarityLook::Label(Gravlo::Skins::SkinRarity::Simple);
    // The name's colour is picked once, from the Simple pill, and then measured on all three
    // pills. A change to the Simple fill can therefore change the label on Rare and Legendary too.
    const Color rarityName = Palette::LabelOn(simplePill.top, simplePill.bottom);
    for (const auto rarity : {Gravlo::Skins::SkinRarity::Simple, Gravlo::Skins::SkinRarity::Rare,
                              Gravlo::Skins::SkinRarity::Legendary}) {
        pairs.push_back(
            On("rarity name on its pill", rarityName, Gravlo::Content::SkinRarityLook::Label(rarity)));
        const Sprite tab = Button(Gravlo::Content::SkinRarityLook::Color(rarity));
        pairs.push_back(On("chosen rarity tab", SkinsPalette::kChosenTabLabel, tab));
        // The idle tint multiplies the tab's fill but not its label, so the label constant is
        // compared with the darkened or recoloured fill, not with the rarity's own colour.
        pairs.push_back({"idle rarity tab", SkinsPalette::kIdleTabLabel,
                         Tinted(tab.top, SkinsPalette::kIdleTabTint),
                         Tinted(tab.bottom, SkinsPalette::kIdleTabTint)});
    }
    // The skins list's counter takes the rarity's colour on that rarity's backing.
    for (const auto& [counter, list] : {std::pair{SkinsPalette::kSimple, SkinsPalette::kListBackSimple},
                                        {SkinsPalette::kRare, SkinsPalette::kListBackRare},
                                        {SkinsPalette::kLegendary, SkinsPalette::kListBackLegendary}}) {
        // The list's backing is flat, and the counter's colour is tied to it by rarity: changing
        // either constant of a row moves this ratio.
        pairs.push_back({"skins list counter", counter, list, list});
        pairs.push_back({"skins list caption", Palette::kSecondaryText, list, list});
    }
    return pairs;
}

TEST(UILook, EveryLabelPairOfThePaletteReadsAtFourAndAHalfToOne) {
    for (const LabelPair& pair : LabelPairs()) {
        // Both ends of the gradient must pass, since a label can read well on one and badly on the
        // other. EXPECT rather than ASSERT lets one run name each failing pair.
        EXPECT_GE(Palette::Contrast(pair.label, pair.behindTop), Palette::kMinContrast) << pair.where;
        EXPECT_GE(Palette::Contrast(pair.label, pair.behindBottom), Palette::kMinContrast) << pair.where;
    }
}

TEST(UILook, ContrastIsMeasuredAsTheWebMeasuresIt) {
    // The web's ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance. White on black
    // gives 1.05 / 0.05 = 21, the largest value there is, and equal colours give 1, the smallest.
    EXPECT_NEAR(Palette::Contrast(Color::White(), Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(Palette::Contrast(Color::White(), Color::White()), 1.0f, 1e-4f);
    // The pairs that read badly before: white on the gold bar, the Legendary tab and NEXT LEVEL.
    EXPECT_NEAR(Palette::Contrast(Color::White(), Palette::kGold), 1.44f, 0.01f);
    // These expectations pin the palette as well as the formula. A ratio of 1.73 under white means
    // a luminance of about 1.05 / 1.73 - 0.05 = 0.56, so a new shade needs a new number here.
    EXPECT_NEAR(Palette::Contrast(Color::White(), SkinsPalette::kLegendary), 1.73f, 0.01f);
    EXPECT_NEAR(Palette::Contrast(Color::White(), Palette::kSuccess), 1.77f, 0.01f);
}

// The rects of a built template's nodes, resolved in the screen's frame as the UI lays them out (scales
// at rest are 1; a safe area follows Engine::Screen), and which of them are controls.
class TemplateLayout {
public:
    // The walk runs once, here, against the screen as it is now. Engine::Screen must be set up
    // beforehand; a later change does not reach the stored rects.
    explicit TemplateLayout(const Engine::Node& root) { Walk(root, Engine::Screen::rect(), {}); }

    // A path starts with the root's own name, as in "UIPopupWin/Panel/ButtonNextLevel". An unknown
    // path gives nullopt, and if siblings share a name the first one walked is returned.
    std::optional<Rect> Of(const std::string& path) const {
        for (const auto& [name, rect] : rects_)
            if (name == path) return rect;
        return std::nullopt;
    }
    const std::vector<std::string>& controls() const { return controls_; }

private:
    // Resolves a node before its children, because each child's anchors refer to the parent's
    // finished rect. A node without a RectTransform takes its parent's whole rect. Nothing here
    // asks whether a node is active, and local scale is ignored.
    void Walk(const Engine::Node& node, const Rect& parent, const std::string& path) {
        const auto* rect = node.GetComponent<Engine::UI::RectTransform>();
        Engine::UI::RectLayout layout = rect ? rect->layout : Engine::UI::RectLayout::Stretch();
        if (const auto* safe = node.GetComponent<Engine::UI::SafeArea>()) {
            const Engine::Screen::Insets& in = Engine::Screen::insets();
            // Fill discards the node's own layout and stretches it between the insets. The other
            // mode keeps the layout and moves it by half the difference of opposite insets: with
            // 100 at the top and 40 at the bottom, y shifts by (100 - 40) / 2 = 30.
            if (safe->mode == Engine::UI::SafeArea::Mode::Fill)
                layout = Engine::UI::RectLayout::Stretch(in.left, in.top, in.right, in.bottom);
            else
                layout.anchoredPosition = layout.anchoredPosition +
                                          Engine::Vec2{(in.left - in.right) / 2, (in.top - in.bottom) / 2};
        }
        const Rect here = layout.Resolve(parent);
        const std::string name = path.empty() ? node.name() : path + "/" + node.name();
        rects_.emplace_back(name, here);
        // A control is any node with a Selectable. Its name is already in rects_ by now, so Of
        // finds each name that controls() returns.
        if (node.GetComponent<Engine::UI::Selectable>()) controls_.push_back(name);
        for (std::size_t i = 0; i < node.childCount(); ++i) Walk(node.child(i), here, name);
    }

    std::vector<std::pair<std::string, Rect>> rects_;
    std::vector<std::string> controls_;
};

std::vector<std::string> InterfaceTemplates() {
    std::vector<std::string> paths = Engine::Resources::PathsIn(Orvex::UI::UIControllerBase::PREFABS_FOLDER);
    // The skins list's item is added by its own name, so that its controls are measured along with
    // those of the folder's templates.
    paths.push_back(Gravlo::UI::UIWidgetSkinsList::SKIN_WIDGET_PREFAB_NAME);
    return paths;
}

TEST(UILook, EveryControlOfEveryTemplateIsAtLeastFortyEightCssPixels) {
    // Content is registered first, because the template paths and the templates themselves are
    // then asked of Engine::Resources.
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    // Counts what was measured. Without it the test would pass if no template were listed or no
    // Selectable found, since the loops would check nothing.
    int controls = 0;
    for (const std::string& path : InterfaceTemplates()) {
        const std::unique_ptr<Engine::Node> tree = Engine::Resources::Load<Engine::Template>(path)->Build();
        const TemplateLayout layout(*tree);
        for (const std::string& control : layout.controls()) {
            // The name comes from the same walk as the rects, so the optional holds a value.
            const Rect rect = *layout.Of(control);
            EXPECT_GE(rect.width, Palette::kMinTouchSize) << control;
            EXPECT_GE(rect.height, Palette::kMinTouchSize) << control;
            ++controls;
        }
    }
    EXPECT_GT(controls, 10) << "the walk found the interface's controls";
}

// The rarity tabs' labels keep clear of the tabs' edges whatever the font draws them as wide as: the
// rough estimate of headless runs, a bold desktop font, and a wider one still.
TEST(UILook, RarityTabLabelsFitTheirTabsWithPadding) {
    for (const float perCharacter : {Engine::UI::Text::kCharacterWidth, 0.72f, 0.9f}) {
        SCOPED_TRACE(perCharacter);
        Engine::UI::TextMetrics::SetMeasure([perCharacter](std::string_view text, float size) {
            return static_cast<float>(text.size()) * size * perCharacter;
        });
        Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
        const auto popup = Engine::Resources::Load<Engine::Template>("UIElements/UIPopupSkins")->Build();
        const TemplateLayout layout(*popup);
        for (const char* tab : {"TabSimple", "TabRare", "TabLegendary"}) {
            const std::string path = std::string("UIPopupSkins/Panel/") + tab;
            const Engine::Node* node = popup->Find(std::string("Panel/") + tab + "/Label");
            ASSERT_NE(node, nullptr) << tab;
            const auto* label = node->GetComponent<Engine::UI::Text>();
            const float width = Engine::UI::TextMetrics::Width(label->text, label->fontSize);
            EXPECT_LE(width + 2 * 24, layout.Of(path)->width) << tab;
            EXPECT_LE(width, layout.Of(path + "/Label")->width) << tab << " within its label's own box";
            EXPECT_GE(label->fontSize, 24) << tab << " still reads";
        }
    }
    Engine::UI::TextMetrics::Reset();
}

struct ScreenCase {
    const char* what;
    float height;
    Engine::Screen::Insets insets;
};

class SummaryButtons : public ::testing::TestWithParam<ScreenCase> {};

// The summary opens after the win popup's bar fills; a tap meant for the next-level button that lands
// then must neither start a video nor decline the skin.
TEST_P(SummaryButtons, StayClearOfTheNextLevelButton) {
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    Engine::Screen::Set(GetParam().height, GetParam().insets);
    const auto load = [](const char* name) {
        return Engine::Resources::Load<Engine::Template>(std::string("UIElements/") + name)->Build();
    };
    const auto win = load("UIPopupWin"), summary = load("UIPopupSummary");
    const Rect next = *TemplateLayout(*win).Of("UIPopupWin/Panel/ButtonNextLevel");
    const TemplateLayout layout(*summary);
    for (const char* button : {"ButtonGetForAd", "ButtonEquip", "ButtonNoThanks"}) {
        const Rect rect = *layout.Of(std::string("UIPopupSummary/Panel/") + button);
        EXPECT_TRUE(rect.Intersect(next).empty()) << button << " overlaps NEXT LEVEL";
        EXPECT_GE(std::abs(rect.y - next.yMax()), 40) << button << " sits right under NEXT LEVEL";
        EXPECT_TRUE(Engine::Screen::safeArea().Intersect(rect) == rect) << button << " leaves the safe area";
    }
    // A thumb that reaches for NO, THANKS and lands a little high must not start the video: a finger's
    // width (48 CSS px) of panel between them.
    const Rect noThanks = *layout.Of("UIPopupSummary/Panel/ButtonNoThanks");
    for (const char* button : {"ButtonGetForAd", "ButtonEquip"}) {
        const Rect rect = *layout.Of(std::string("UIPopupSummary/Panel/") + button);
        const float apart = std::max({noThanks.y - rect.yMax(), rect.y - noThanks.yMax(),
                                      noThanks.x - rect.xMax(), rect.x - noThanks.xMax()});
        EXPECT_GE(apart, Palette::kMinTouchSize) << "NO, THANKS beside " << button;
    }
}

// The suffix depends on the index alone, and test names must be unique within a suite: a third
// case needs a name of its own in the lambda.
INSTANTIATE_TEST_SUITE_P(UILook, SummaryButtons,
                         ::testing::Values(ScreenCase{"9:16", 1920, {}},
                                           ScreenCase{"19.5:9 with a notch", 2340, {132, 0, 63, 0}}),
                         [](const auto& info) { return info.index == 0 ? "Portrait" : "TallWithNotch"; });

}  // namespace
