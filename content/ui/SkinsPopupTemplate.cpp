/*
 * Builds the node trees of the skins popup and of one skin tile, and registers both builders with
 * the engine's resources. Each builder lays out nodes, then stores pointers to the parts that
 * change in its widget's fields, together with one colour or border for each of the three
 * rarities. The game widgets receive a finished tree and need not look nodes up by name. The
 * pointers lead into the tree that the returned root owns, so they last only as long as it does.
 */
#include "content/ui/SkinsPopupTemplate.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/PopupBuild.h"
#include "content/ui/SkinsPalette.h"
#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Resources.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/TextMetrics.h"
#include "game/ui/UIPopupSkins.h"
#include "game/ui/UIWidgetSkin.h"
#include "game/ui/UIWidgetSkinsList.h"

namespace Gravlo::Content {

namespace {

using Engine::Render::Color;
using Engine::UI::RectLayout;
using Engine::UI::Sprite;
using Engine::UI::SpriteShape;
using namespace UIBuild;

// The tabs sit at x -300, 0 and 300, so a width of 280 leaves gaps of 20 and the row spans 880,
// the width of the list below. A wider tab needs new x values in BuildSkinsPopup.
constexpr float kTabWidth = 280;
constexpr float kTabLabelSize = 40;
// Used both for the label's insets in AddTab and for the room in TabLabelSize; the two must agree
// or the shrunken label no longer fits its rect.
constexpr float kTabLabelPadding = 30;
// Shared by the tile's backing and the veil over it, so the veil does not show past the rounded
// corners. The border adds to it because it runs further out.
constexpr float kTileCorner = 28;

// A cross of two bars, drawn as one outline so it needs no rotation.
Sprite CrossSprite(Color color) {
    // The plus is centred on the origin. Its length may exceed 0.5 because the turn brings the
    // corners back in: the furthest coordinate is (0.56 + 0.1) * 0.7071 = 0.467 from the centre,
    // inside the unit square.
    constexpr float kHalfWidth = 0.1f;
    constexpr float kHalfLength = 0.56f;
    const std::vector<Engine::Vec2> plus = {
        {-kHalfWidth, -kHalfLength}, {kHalfWidth, -kHalfLength},  {kHalfWidth, -kHalfWidth},
        {kHalfLength, -kHalfWidth},  {kHalfLength, kHalfWidth},   {kHalfWidth, kHalfWidth},
        {kHalfWidth, kHalfLength},   {-kHalfWidth, kHalfLength},  {-kHalfWidth, kHalfWidth},
        {-kHalfLength, kHalfWidth},  {-kHalfLength, -kHalfWidth}, {-kHalfWidth, -kHalfWidth}};
    Sprite cross = Engine::UI::Sprites::Rect(color);
    cross.name = "Cross";
    cross.shape = SpriteShape::Polygon;
    // The sine and cosine of 45 degrees are equal, so one factor serves both. The corner (0.1,
    // 0.56) becomes (0.5 - 0.46 * 0.7071, 0.5 + 0.66 * 0.7071), about (0.175, 0.967).
    const float turn = std::sqrt(0.5f);
    for (const Engine::Vec2& point : plus)
        cross.polygon.push_back({0.5f + (point.x - point.y) * turn, 0.5f + (point.x + point.y) * turn});
    return cross;
}

// A rounded frame in the rarity's colour, drawn just outside the tile.
Sprite BorderSprite(Color color) {
    // The fill is clear so the tile shows through the frame.
    Sprite border = Engine::UI::Sprites::RoundedRect(Color::Clear(), kTileCorner + 8);
    border.name = "SkinBorder";
    border.outlineColor = color;
    border.outlineThickness = 10;
    return border;
}

// ---- the tile ----

// A padlock: the shackle is a ring whose lower half hides behind the body.
void AddPadlock(Engine::Node& parent) {
    // The body is 80 high at the bottom of 124, so it starts at 44, while the shackle reaches down
    // to 84: the last 40 of the ring are covered. The body must be added after the shackle, and
    // the keyhole after the body.
    Engine::Node& lock = Rect(parent, "Padlock", RectLayout::At({0.5f, 0.5f}, {110, 124}));
    constexpr Color kMetal = Color::FromRgb(0xE8ECFF);
    AddImage(Rect(lock, "Shackle", RectLayout::At({0.5f, 0}, {74, 84})),
             Engine::UI::Sprites::Ring(kMetal, 14));
    Sprite body = Engine::UI::Sprites::RoundedRect(kMetal, 16);
    body.bottom = Color::FromRgb(0xB9C2EC);
    AddImage(Rect(lock, "Body", RectLayout::At({0.5f, 1}, {110, 80})), body);
    AddImage(Rect(lock, "Keyhole", RectLayout::At({0.5f, 1}, {22, 22}, {0, -34})),
             Engine::UI::Sprites::Circle(UIPalette::kPanelBottom));
}

// Children are added from back to front: icon, mark, veil with padlock, border. Moving the veil
// earlier would leave the icon or the mark uncovered on a locked skin.
std::unique_ptr<Engine::Node> BuildSkinTile() {
    auto root = std::make_unique<Engine::Node>(UI::UIWidgetSkinsList::SKIN_WIDGET_PREFAB_NAME);
    root->AddComponent<Engine::UI::RectTransform>(RectLayout::At({0.5f, 0}, {250, 280}));
    Sprite backing = Engine::UI::Sprites::RoundedRect(Color::FromRgb(0x323A72), kTileCorner);
    backing.bottom = UIPalette::kPanelTop;
    backing.outlineColor = UIPalette::kSecondaryText.WithAlpha(0.18f);
    backing.outlineThickness = 3;
    AddImage(*root, backing, true);  // the tile's click area
    auto& button = root->AddComponent<Engine::UI::Button>();
    auto& tile = root->AddComponent<UI::UIWidgetSkin>();
    tile.button = &button;

    Sprite placeholder = Engine::UI::Sprites::Circle(UIPalette::kPanelBottom);
    placeholder.name = "SkinIconMissing";
    // The placeholder stands in the icon's place until another sprite is set through skinImage.
    tile.skinImage =
        &AddImage(Rect(*root, "Icon", RectLayout::At({0.5f, 0.5f}, {180, 180}, {0, -6})), placeholder);

    Sprite mark = Engine::UI::Sprites::Rect(Color::White());
    mark.name = "RarityMark";
    mark.shape = SpriteShape::Star;
    mark.starPoints = 4;
    mark.starInnerRatio = 0.42f;
    tile.markImage = &AddImage(Rect(*root, "Mark", RectLayout::At({0, 0}, {48, 48}, {16, 16})), mark);

    // The padlock is a child of the veil's node, so switching that one node shows or hides both.
    // It starts hidden, as does the border.
    Engine::Node& locked = Rect(*root, "Locked", RectLayout::Stretch());
    tile.lockedSkinImage = &AddImage(locked, Engine::UI::Sprites::RoundedRect(Color::White(), kTileCorner));
    AddPadlock(locked);
    locked.SetActive(false);

    // Negative insets grow the frame by 10 on each side, to 270 by 300 around the 250 by 280 tile.
    Engine::Node& border = Rect(*root, "Border", RectLayout::Stretch(-10, -10, -10, -10));
    AddImage(border, BorderSprite(SkinsPalette::kSimple));
    border.SetActive(false);
    tile.borderImageContainer = &border;

    tile.skinBorderSimple = BorderSprite(SkinsPalette::kSimple);
    tile.skinBorderRare = BorderSprite(SkinsPalette::kRare);
    tile.skinBorderLegendary = BorderSprite(SkinsPalette::kLegendary);
    // The backColor fields take the veil colours for a locked tile, not colours for the tile's own
    // backing.
    tile.backColorSimple = SkinsPalette::kLockSimple;
    tile.backColorRare = SkinsPalette::kLockRare;
    tile.backColorLegendary = SkinsPalette::kLockLegendary;
    tile.markColorSimple = SkinsPalette::kSimple;
    tile.markColorRare = SkinsPalette::kRare;
    tile.markColorLegendary = SkinsPalette::kLegendary;
    return root;
}

// ---- the popup ----

// A label as large as the tabs' size allows, smaller when the font would run it into the tab's edges.
// Measured with the font the back end draws (the template is built when the popup is first shown).
float TabLabelSize(const char* label) {
    // Assumes that width grows in proportion to size. The room is 280 - 2 * 30 = 220, so a label
    // measuring 275 at size 40 is drawn at 40 * 220 / 275 = 32. An empty label keeps the full size
    // and never reaches the division.
    const float width = Engine::UI::TextMetrics::Width(label, kTabLabelSize);
    const float room = kTabWidth - 2 * kTabLabelPadding;
    return width > room ? kTabLabelSize * room / width : kTabLabelSize;
}

Engine::UI::Button& AddTab(Engine::Node& panel, const char* name, const char* label, float x, Color color) {
    // The empty text makes AddButton skip its own label, which would have the common button size
    // and no side padding; the fitted one is added below.
    Engine::UI::Button& tab =
        AddButton(panel, name, RectLayout::At({0.5f, 0}, {kTabWidth, UIPalette::kMinTouchSize}, {x, 220}),
                  Engine::UI::Sprites::Button(color), "");
    AddLabel(tab.node(), "Label", RectLayout::Stretch(kTabLabelPadding, 0, kTabLabelPadding, 0), label,
             TabLabelSize(label), UIPalette::kText);
    return tab;
}

UI::UIWidgetSkinsList& AddSkinsList(Engine::Node& panel) {
    Engine::Node& node = Rect(panel, "WidgetSkinsList", RectLayout::At({0.5f, 0}, {880, 1180}, {0, 390}));
    auto& list = node.AddComponent<UI::UIWidgetSkinsList>();
    // The background comes first so that everything else in the list draws over it. It and the top
    // line are plain white here; their rarity colours are handed over in the fields below.
    list.backgroundImage = &AddImage(Rect(node, "Background", RectLayout::Stretch()),
                                     Engine::UI::Sprites::RoundedRect(Color::White(), 36));
    list.topLine = &AddImage(Rect(node, "TopLine", RectLayout::At({0.5f, 0}, {800, 12}, {0, 0})),
                             Engine::UI::Sprites::RoundedRect(Color::White(), 6));

    Engine::UI::Text& caption =
        AddLabel(node, "Caption", RectLayout::At({0, 0}, {440, 90}, {44, 34}), "UNLOCKED",
                 UIPalette::kCounterSize * 0.85f, UIPalette::kSecondaryText);
    caption.alignment.horizontal = Engine::Render::HorizontalAlign::Left;
    Engine::UI::Text& counter = AddLabel(node, "SkinsCounter", RectLayout::At({1, 0}, {300, 90}, {-44, 34}),
                                         "0/0", UIPalette::kCounterSize, UIPalette::kText);
    counter.alignment.horizontal = Engine::Render::HorizontalAlign::Right;
    list.skinsCounter = &counter;

    // A larger catalogue than the list holds is cut at its edge rather than drawn over the panel.
    Engine::Node& container = Rect(node, "Container", RectLayout::At({0.5f, 0}, {840, 1000}, {0, 150}));
    container.AddComponent<Engine::UI::Mask>(false);
    list.skinsListContainer = &container;
    // The cell size repeats the root size in BuildSkinTile, so change both together. Three tiles
    // and two gaps take 3 * 250 + 2 * 30 = 810 of the container's 840, which leaves room for the
    // border that stands 10 outside a tile.
    list.tilesGrid = {3, {250, 280}, {30, 30}, {0, 16}};

    list.topLineColorSimple = SkinsPalette::kSimple;
    list.topLineColorRare = SkinsPalette::kRare;
    list.topLineColorLegendary = SkinsPalette::kLegendary;
    list.backColorSimple = SkinsPalette::kListBackSimple;
    list.backColorRare = SkinsPalette::kListBackRare;
    list.backColorLegendary = SkinsPalette::kListBackLegendary;
    return list;
}

// A dim backdrop (a tap on it closes the popup too) and a panel with the title, the close button, the
// three rarity tabs and the list. Made on request and stored inactive, so each show runs every hook.
std::unique_ptr<Engine::Node> BuildSkinsPopup() {
    auto root = PopupBuild::PopupRoot("UIPopupSkins", false);
    auto& popup = PopupBuild::AddAnimatedPopup<UI::UIPopupSkins>(*root, false);
    popup.idleTabTint = SkinsPalette::kIdleTabTint;
    popup.chosenTabLabel = SkinsPalette::kChosenTabLabel;
    popup.idleTabLabel = SkinsPalette::kIdleTabLabel;

    // Added before the panel so that it lies behind it.
    Engine::UI::Button& outside = AddButton(*root, "ButtonCloseSkinsOutside", RectLayout::Stretch(),
                                            Engine::UI::Sprites::Rect(UIPalette::kDim), "");
    outside.pressedScale = 1;  // the backdrop does not shrink under a finger
    popup.buttonCloseAlt = &outside;

    Engine::Node& panel = PopupBuild::AddPanel(*root, {960, 1620});
    AddLabel(panel, "Title", RectLayout::At({0.5f, 0}, {640, 130}, {0, 50}), "SKINS",
             UIPalette::kPopupTitleSize, UIPalette::kText);

    Engine::UI::Button& close =
        AddButton(panel, "ButtonCloseSkins",
                  RectLayout::At({1, 0}, {UIPalette::kMinTouchSize, UIPalette::kMinTouchSize}, {-30, 30}),
                  Engine::UI::Sprites::ButtonNeutral(), "");
    // The icon is no raycast target, so a tap on the cross reaches the button under it.
    AddImage(Rect(close.node(), "Icon", RectLayout::At({0.5f, 0.5f}, {64, 64})),
             CrossSprite(UIPalette::kText));
    popup.buttonClose = &close;

    popup.simpleRarityBtn = &AddTab(panel, "TabSimple", "SIMPLE", -300, SkinsPalette::kSimple);
    popup.rareRarityBtn = &AddTab(panel, "TabRare", "RARE", 0, SkinsPalette::kRare);
    popup.legendaryRarityBtn = &AddTab(panel, "TabLegendary", "LEGENDARY", 300, SkinsPalette::kLegendary);
    popup.skinsListWidget = &AddSkinsList(panel);
    return root;
}

}  // namespace

// Hands over the functions, not built trees, so no label is measured at this point. The tile's key
// is the same constant that names its root node.
void RegisterSkinsPopupTemplates() {
    Engine::Resources::RegisterTemplate(PopupBuild::ElementPath("UIPopupSkins"), BuildSkinsPopup);
    Engine::Resources::RegisterTemplate(UI::UIWidgetSkinsList::SKIN_WIDGET_PREFAB_NAME, BuildSkinTile);
}

}  // namespace Gravlo::Content
