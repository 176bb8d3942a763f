#include "content/ui/MapPopupTemplate.h"

#include <string>
#include <vector>

#include "content/ui/PopupBuild.h"
#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/gameplay/StageStarsEntity.h"
#include "game/ui/UIGrid.h"
#include "game/ui/UIMapChapters.h"
#include "game/ui/UIPopupMap.h"
#include "game/ui/UIWidgetMapStage.h"

namespace Gravlo::Content {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::UI::RectLayout;
using Engine::UI::Sprite;
using namespace UIBuild;

constexpr Vec2 kMapPanelSize{1000, 1180};
constexpr Vec2 kMapTileSize{170, 200};
constexpr float kMapTileCorner = 28;
constexpr float kMapTileStarSize = 44;
constexpr float kMapNavTop = 200;
constexpr float kMapGridTop = 480;
// A won tile stands out of the panel, a locked one sits into it, the story's is lit mint.
constexpr Color kMapWonTop = Color::FromRgb(0x3B4796);
constexpr Color kMapLockedFill = Color::FromRgb(0x161A3C);
constexpr Color kMapLockedNumber = Color::FromRgb(0x9AA6C8);
constexpr Color kMapLockMetal = Color::FromRgb(0x7D88B8);

Sprite MapTileFill(Color top, Color bottom, Color outline) {
    Sprite fill = Engine::UI::Sprites::RoundedRect(bottom, kMapTileCorner);
    fill.top = top;
    fill.outlineColor = outline;
    fill.outlineThickness = 3;
    return fill;
}

// A small padlock where a won stage shows its stars.
void AddMapLock(Engine::Node& tile, UI::UIWidgetMapStage& widget) {
    Engine::Node& lock = Rect(tile, "Lock", RectLayout::At({0.5f, 1}, {52, 60}, {0, -26}));
    AddImage(Rect(lock, "Shackle", RectLayout::At({0.5f, 0}, {36, 40})),
             Engine::UI::Sprites::Ring(kMapLockMetal, 8));
    AddImage(Rect(lock, "Body", RectLayout::At({0.5f, 1}, {52, 38})),
             Engine::UI::Sprites::RoundedRect(kMapLockMetal, 8));
    widget.lockMark = &lock;
}

// Ten slots, renamed MapStage_<n> for the stage each shows.
UI::UIWidgetMapStage& AddMapTile(Engine::Node& grid, std::size_t slot, const UI::UIGrid& cells) {
    Engine::Node& node = Rect(grid, "MapStageSlot" + std::to_string(slot + 1), cells.CellAt(slot));
    auto& widget = node.AddComponent<UI::UIWidgetMapStage>();
    widget.faceWon = {
        MapTileFill(kMapWonTop, UIPalette::kPanelTop, UIPalette::kSecondaryText.WithAlpha(0.3f)),
        UIPalette::kText, true};
    widget.faceLocked = {
        MapTileFill(kMapLockedFill, kMapLockedFill, UIPalette::kSecondaryText.WithAlpha(0.12f)),
        kMapLockedNumber, true};
    const Color storyTop = Color::Lerp(UIPalette::kSuccess, Color::White(), 0.18f);
    const Color storyLabel = UIPalette::LabelOn(storyTop, UIPalette::kSuccess);
    widget.faceStory = {MapTileFill(storyTop, UIPalette::kSuccess, Color::Clear()), storyLabel,
                        storyLabel == UIPalette::kText};
    widget.backing = &AddImage(node, widget.faceLocked.backing, true);  // the tile's tap area
    widget.button = &node.AddComponent<Engine::UI::Button>();

    // The story's stage is ringed in gold, outside the tile.
    Engine::Node& ring = Rect(node, "StoryRing", RectLayout::Stretch(-12, -12, -12, -12));
    Sprite gold = Engine::UI::Sprites::RoundedRect(Color::Clear(), kMapTileCorner + 10);
    gold.outlineColor = UIPalette::kGold;
    gold.outlineThickness = 8;
    AddImage(ring, gold);
    ring.SetActive(false);
    widget.storyMark = &ring;

    widget.textNumber = &AddLabel(node, "Number", RectLayout::At({0.5f, 0}, {kMapTileSize.x, 110}, {0, 18}),
                                  "0", UIPalette::kButtonLabelSize + 8, widget.faceLocked.number);
    constexpr int kStars = Gameplay::StageStarsEntity::kMostStars;
    for (int i = 0; i < kStars; ++i) {
        const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * (kMapTileStarSize + 6);
        widget.stars.push_back(
            &AddImage(Rect(node, "Star" + std::to_string(i + 1),
                           RectLayout::At({0.5f, 1}, {kMapTileStarSize, kMapTileStarSize}, {x, -30})),
                      Engine::UI::Sprites::StarEmpty()));
    }
    widget.starFull = Engine::UI::Sprites::StarFull();
    widget.starEmpty = Engine::UI::Sprites::StarEmpty();
    AddMapLock(node, widget);
    Engine::Node& play = Rect(node, "Play", RectLayout::At({0.5f, 1}, {48, 52}, {0, -30}));
    AddImage(play, PolygonSprite("Play", storyLabel, {{0.15f, 0}, {1, 0.5f}, {0.15f, 1}}));
    play.SetActive(false);
    widget.playMark = &play;
    return widget;
}

// A triangle pointing left or right, for the chapter arrows.
Engine::UI::Button& AddMapArrow(Engine::Node& panel, const char* name, float side) {
    const float size = UIPalette::kMinTouchSize;
    Engine::UI::Button& button = AddButton(
        panel, name, RectLayout::At({side < 0 ? 0.0f : 1.0f, 0}, {size, size}, {-side * 40, kMapNavTop}),
        Engine::UI::Sprites::ButtonNeutral(), "");
    const std::vector<Vec2> left = {{0.7f, 0.15f}, {0.7f, 0.85f}, {0.2f, 0.5f}};
    const std::vector<Vec2> right = {{0.3f, 0.15f}, {0.3f, 0.85f}, {0.8f, 0.5f}};
    AddImage(Rect(button.node(), "Arrow", RectLayout::At({0.5f, 0.5f}, {64, 64})),
             PolygonSprite("Arrow", UIPalette::kText, side < 0 ? left : right));
    return button;
}

void AddMapClose(Engine::Node& panel, UI::UIPopupMap& popup) {
    const float size = UIPalette::kMinTouchSize;
    Engine::UI::Button& close =
        AddButton(panel, "ButtonCloseMap", RectLayout::At({1, 0}, {size, size}, {-30, 30}),
                  Engine::UI::Sprites::ButtonNeutral(), "");
    AddImage(Rect(close.node(), "Cross", RectLayout::At({0.5f, 0.5f}, {60, 60})),
             CloseCross(UIPalette::kText));
    popup.buttonClose = &close;
}

// The star total under the chapter's name: a gold star and the count.
void AddMapStarTotal(Engine::Node& panel, UI::UIPopupMap& popup) {
    Engine::Node& row = Rect(panel, "StarTotal", RectLayout::At({0.5f, 0}, {320, 80}, {0, kMapNavTop + 170}));
    AddImage(Rect(row, "StarIcon", RectLayout::At({0, 0.5f}, {60, 60}, {30, 0})),
             Engine::UI::Sprites::StarFull());
    Engine::UI::Text& total = AddLabel(row, "Text", RectLayout::Stretch(104, 0, 0, 0), "0/0",
                                       UIPalette::kCounterSize, UIPalette::kSecondaryText);
    total.alignment.horizontal = Engine::Render::HorizontalAlign::Left;
    popup.textStarTotal = &total;
}

// A backdrop that closes the map when tapped beside the panel; on the panel the title and the close
// button, the chapter between its arrows, the star total, a chapter's tiles and PLAY. Stored inactive,
// so every show runs its hooks and opens on the story's chapter.
std::unique_ptr<Engine::Node> BuildMapPopup() {
    auto root = PopupBuild::PopupRoot("UIPopupMap", false);
    auto& popup = PopupBuild::AddAnimatedPopup<UI::UIPopupMap>(*root, false);

    Engine::UI::Button& outside = AddButton(*root, "ButtonCloseMapOutside", RectLayout::Stretch(),
                                            Engine::UI::Sprites::Rect(UIPalette::kDim), "");
    outside.pressedScale = 1;  // the backdrop does not shrink under a finger
    popup.buttonCloseAlt = &outside;

    Engine::Node& panel = PopupBuild::AddPanel(*root, kMapPanelSize);
    AddLabel(panel, "Title", RectLayout::At({0.5f, 0}, {560, 130}, {0, 40}), "MAP",
             UIPalette::kPopupTitleSize, UIPalette::kText);
    AddMapClose(panel, popup);

    popup.buttonPrevious = &AddMapArrow(panel, "ButtonMapPrevious", -1);
    popup.buttonNext = &AddMapArrow(panel, "ButtonMapNext", 1);
    // The chapter between the arrows: its number over its name, the name in the chapter's accent.
    const float labelWidth = kMapPanelSize.x - 2 * (40 + UIPalette::kMinTouchSize + 20);
    Engine::Node& chapter = Rect(
        panel, "Chapter", RectLayout::At({0.5f, 0}, {labelWidth, UIPalette::kMinTouchSize}, {0, kMapNavTop}));
    popup.textChapter = &AddLabel(chapter, "Number", RectLayout::At({0.5f, 0}, {labelWidth, 56}), "CHAPTER 1",
                                  UIPalette::kNoticeSize, UIPalette::kSecondaryText);
    popup.textChapterName = &AddLabel(chapter, "Name", RectLayout::At({0.5f, 1}, {labelWidth, 88}), "",
                                      UIPalette::kLevelLabelSize, UIPalette::kText);
    AddMapStarTotal(panel, popup);

    constexpr int kColumns = 5;
    const UI::UIGrid cells{kColumns, kMapTileSize, {18, 26}, {}};
    Engine::Node& grid =
        Rect(panel, "Stages", RectLayout::At({0.5f, 0}, {kMapPanelSize.x, 430}, {0, kMapGridTop}));
    for (std::size_t slot = 0; slot < UI::UIMapChapters::STAGES_PER_CHAPTER; ++slot)
        popup.stageTiles.push_back(&AddMapTile(grid, slot, cells));

    // PLAY, the story's next stage, is the obvious button; DAILY beside it when the run offers one.
    popup.buttonPlay = &AddButton(panel, "ButtonMapPlay", RectLayout::At({0.5f, 1}, {520, 160}, {-210, -60}),
                                  Engine::UI::Sprites::ButtonSuccess(), "PLAY");
    popup.buttonDaily = &AddButton(panel, "ButtonMapDaily", RectLayout::At({0.5f, 1}, {340, 160}, {290, -60}),
                                   Engine::UI::Sprites::ButtonNeutral(), "DAILY");
    return root;
}

}  // namespace

void RegisterMapPopupTemplate() {
    Engine::Resources::RegisterTemplate(PopupBuild::ElementPath("UIPopupMap"), BuildMapPopup);
}

}  // namespace Gravlo::Content
