#include "content/ui/GameplayScreenTemplate.h"

#include <vector>

#include "content/ui/StageNoticeTemplate.h"
#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Sprites.h"
#include "framework/ui/UIControllerBase.h"
#include "game/ui/UIScreenGameplay.h"
#include "game/ui/UIWidgetButtonMap.h"
#include "game/ui/UIWidgetButtonSettings.h"
#include "game/ui/UIWidgetButtonSkins.h"
#include "game/ui/UIWidgetDepthBar.h"
#include "game/ui/UIWidgetLevelValue.h"
#include "game/ui/UIWidgetSaveNotice.h"
#include "game/ui/UIWidgetStarTotal.h"
#include "game/ui/UIWidgetStarsCollected.h"
#include "game/ui/UIWidgetWelcomeBack.h"
#include "game/ui/UIWornSkinIcon.h"

namespace Gravlo::Content {

namespace {

using Engine::UI::RectLayout;
using namespace UIBuild;

// These three set the common grid: both corner buttons take their size, side margin and first-row
// height from here, and the labels start from the same top offset.
constexpr float kHudButtonSize = 150;
constexpr float kMargin = 48;
constexpr float kTopOffset = 72;

// At the top-right corner, `down` below the first row.
RectLayout TopRight(float size, float down) {
    return RectLayout::At({1, 0}, {size, size}, {-kMargin, kTopOffset + down});
}

// A gear drawn from a ring of teeth around a hole.
void AddGearIcon(Engine::Node& button) {
    Engine::Node& teeth = Rect(button, "Icon", RectLayout::At({0.5f, 0.5f}, {84, 84}));
    // Starts from a ring sprite for its colour and thickness, then changes the shape to an
    // eight-pointed star. The inner ratio of 0.78 keeps the points short, so they read as teeth.
    Engine::UI::Sprite gear = Engine::UI::Sprites::Ring(UIPalette::kText, 20);
    gear.shape = Engine::UI::SpriteShape::Star;
    gear.starPoints = 8;
    gear.starInnerRatio = 0.78f;
    AddImage(teeth, gear);
    // The hole is a filled disc laid over the gear, not a cut-out, so it has a fixed colour of its
    // own.
    AddImage(Rect(teeth, "Hole", RectLayout::At({0.5f, 0.5f}, {34, 34})),
             Engine::UI::Sprites::Circle(Engine::Render::Color::FromRgb(0x2A3160)));
}

// The HUD's labels sit on pills, so they read over whatever part of the stage scrolls under them.
Engine::UI::Sprite HudPill() {
    return Engine::UI::Sprites::RoundedRect(UIPalette::kHudBacking, 50);
}

void AddLevelValue(Engine::Node& screen) {
    Engine::Node& node =
        Rect(screen, "WidgetLevelValue", RectLayout::At({0.5f, 0}, {380, 110}, {0, kTopOffset + 20}));
    // The backing is added before the label so that the text lies on top of it.
    AddImage(Rect(node, "Backing", RectLayout::Stretch()), HudPill());
    auto& widget = node.AddComponent<UI::UIWidgetLevelValue>();
    widget.textLevelValue = &AddLabel(node, "Text", RectLayout::Stretch(), "LEVEL 1",
                                      UIPalette::kLevelLabelSize, UIPalette::kText);
}

// The counter grows and settles back each time a star is added.
void AddPop(UI::UIWidgetStarsCollected& widget) {
    // The animator sits on the widget's own node, so the backing, star and number all grow
    // together.
    auto& animator = widget.node().AddComponent<Engine::Animator>();
    animator.useUnscaledTime = true;
    // An empty clip that gives the animator a state in which nothing moves, so the pop is not its
    // only state.
    animator.AddState("Rest", Engine::AnimationClip("Rest"));
    // The name comes from the widget, so the state it plays and the one defined here cannot drift
    // apart. The counter swells to 1.3 in 0.08, then returns over 0.22, ending at 0.3; OutBack
    // dips slightly below 1 before it settles.
    animator.AddState(UI::UIWidgetStarsCollected::POP_STATE,
                      Engine::AnimationClip(UI::UIWidgetStarsCollected::POP_STATE)
                          .Scale(1.0f, 1.3f, 0.08f, Engine::Ease::OutQuad)
                          .Scale(1.3f, 1.0f, 0.22f, Engine::Ease::OutBack, 0.08f));
    widget.popAnimator = &animator;
}

// At the foot of the screen, out of the way of the stage and the thumb's usual spot above it.
void AddSaveNotice(Engine::Node& screen) {
    constexpr float kWidth = 820, kHeight = 96;
    Engine::Node& node =
        Rect(screen, "WidgetSaveNotice", RectLayout::At({0.5f, 1}, {kWidth, kHeight}, {0, -kMargin}));
    auto& widget = node.AddComponent<UI::UIWidgetSaveNotice>();
    widget.group = &node.AddComponent<Engine::UI::CanvasGroup>(0.0f);
    AddImage(Rect(node, "Backing", RectLayout::Stretch()), HudPill());
    widget.textNotice = &AddLabel(node, "Text", RectLayout::Stretch(30, 0, 30, 0),
                                  UI::UIWidgetSaveNotice::TEXT, UIPalette::kNoticeSize, UIPalette::kText);
}

// Below the stage hint, clear of the ball's way down the middle only by a little: it is one line, and
// it goes on the first touch.
void AddWelcomeBack(Engine::Node& screen) {
    constexpr float kWidth = 900, kHeight = 150;
    Engine::Node& node = Rect(screen, "WidgetWelcomeBack",
                              RectLayout::At({0.5f, 0}, {kWidth, kHeight}, {0, kTopOffset + 600}));
    auto& widget = node.AddComponent<UI::UIWidgetWelcomeBack>();
    widget.group = &node.AddComponent<Engine::UI::CanvasGroup>(0.0f);
    AddImage(Rect(node, "Backing", RectLayout::Stretch()), HudPill());
    widget.textWelcome = &AddLabel(node, "Text", RectLayout::Stretch(40, 10, 40, 10), "",
                                   UIPalette::kNoticeSize, UIPalette::kText);
    widget.wrapWidth = kWidth - 100;
}

void AddStarsCollected(Engine::Node& screen) {
    Engine::Node& node =
        Rect(screen, "WidgetStarsCollected", RectLayout::At({0, 0}, {280, 100}, {kMargin, kTopOffset + 25}));
    auto& widget = node.AddComponent<UI::UIWidgetStarsCollected>();
    AddImage(Rect(node, "Backing", RectLayout::Stretch()), HudPill());
    AddImage(Rect(node, "StarIcon", RectLayout::At({0, 0.5f}, {72, 72}, {58, 0})),
             Engine::UI::Sprites::StarFull());
    // The left inset of 142 keeps the number clear of the star, whose offset and width add up to
    // 58 + 72 = 130.
    Engine::UI::Text& count = AddLabel(node, "Count", RectLayout::Stretch(142, 0, 20, 0), "0 x",
                                       UIPalette::kCounterSize, UIPalette::kText);
    // Left alignment holds the text's start next to the star, so a longer count grows to the
    // right.
    count.alignment.horizontal = Engine::Render::HorizontalAlign::Left;
    widget.textStarsCount = &count;
    AddPop(widget);
}

// Under the level, smaller and in the secondary colour: the long-term count beside this stage's.
void AddStarTotal(Engine::Node& screen) {
    Engine::Node& node = Rect(screen, "WidgetStarTotal",
                              RectLayout::At({0.5f, 0}, {270, 78}, {0, kTopOffset + 20 + 110 + 16}));
    AddImage(Rect(node, "Backing", RectLayout::Stretch()), HudPill());
    AddImage(Rect(node, "StarIcon", RectLayout::At({0, 0.5f}, {50, 50}, {26, 0})),
             Engine::UI::Sprites::StarFull());
    auto& widget = node.AddComponent<UI::UIWidgetStarTotal>();
    Engine::UI::Text& total = AddLabel(node, "Text", RectLayout::Stretch(88, 0, 22, 0), "0/0",
                                       UIPalette::kNoticeSize, UIPalette::kSecondaryText);
    total.alignment.horizontal = Engine::Render::HorizontalAlign::Left;
    widget.textStarTotal = &total;
}

// Along the left edge, clear of the HUD's corners and of the thumb, which rests low and to the side
// it holds: a slim rail from the start (top) to the end (bottom, mint as the end is), the ball's depth
// as a lit fill and a knob, the deepest earlier attempt as a gold notch.
void AddDepthBar(Engine::Node& screen) {
    constexpr float kWidth = 28, kLength = 860, kRailInset = 14;
    Engine::Node& node =
        Rect(screen, "WidgetDepthBar", RectLayout::At({0, 0.5f}, {kWidth, kLength}, {kMargin + 4, 60}));
    auto& widget = node.AddComponent<UI::UIWidgetDepthBar>();
    Engine::UI::Sprite track = Engine::UI::Sprites::RoundedRect(UIPalette::kHudBacking, kWidth / 2);
    track.outlineColor = UIPalette::kSecondaryText.WithAlpha(0.35f);
    track.outlineThickness = 2;
    AddImage(Rect(node, "Track", RectLayout::Stretch()), track);
    // Depth 0 and 1 sit inside the rounded ends.
    Engine::Node& rail = Rect(node, "Rail", RectLayout::Stretch(0, kRailInset, 0, kRailInset));
    Engine::UI::Sprite end = Engine::UI::Sprites::Circle(UIPalette::kSuccess);
    AddImage(Rect(rail, "End", RectLayout{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {}, {16, 16}}), end);
    Engine::UI::Sprite lit = Engine::UI::Sprites::RoundedRect(Engine::Render::Color::FromRgb(0x8FA5FF), 7);
    lit.bottom = Engine::Render::Color::FromRgb(0x5B7CFF);
    Engine::Node& fill = Rect(rail, "Fill", RectLayout{{0, 0}, {1, 0}, {0.5f, 0.5f}, {}, {-14, 0}});
    AddImage(fill, lit);
    widget.fill = fill.GetComponent<Engine::UI::RectTransform>();
    Engine::UI::Sprite notch = Engine::UI::Sprites::RoundedRect(UIPalette::kGold, 8);
    notch.outlineColor = UIPalette::kInk;
    notch.outlineThickness = 3;
    Engine::Node& best = Rect(rail, "BestMark", RectLayout::At({0.5f, 0}, {64, 18}));
    AddImage(best, notch);
    widget.bestMark = best.GetComponent<Engine::UI::RectTransform>();
    Engine::UI::Sprite ball = Engine::UI::Sprites::Circle(UIPalette::kText);
    ball.outlineColor = Engine::Render::Color::FromRgb(0x5B7CFF);
    ball.outlineThickness = 5;
    Engine::Node& knob = Rect(rail, "Knob", RectLayout::At({0.5f, 0}, {40, 40}));
    AddImage(knob, ball);
    widget.knob = knob.GetComponent<Engine::UI::RectTransform>();
}

void AddSettingsButton(Engine::Node& screen) {
    Engine::UI::Button& button = AddButton(screen, "ButtonSettings", TopRight(kHudButtonSize, 0),
                                           Engine::UI::Sprites::ButtonNeutral(), "");
    AddGearIcon(button.node());
    // The widget shares the button's node and is given the button directly, so it has no need to
    // search for it.
    button.node().AddComponent<UI::UIWidgetButtonSettings>().button = &button;
}

// The ball the player wears, as it rolls in the stage; a plain ball until the game knows which.
void AddBallIcon(Engine::Node& button) {
    // A lighter top and a darker bottom shade the placeholder ball so that it looks round.
    Engine::UI::Sprite ball = Engine::UI::Sprites::Circle(Engine::Render::Color::FromRgb(0x8FA5FF));
    ball.bottom = Engine::Render::Color::FromRgb(0x5B7CFF);
    Engine::Node& icon = Rect(button, "Icon", RectLayout::At({0.5f, 0.5f}, {96, 96}));
    // The component goes on the button but drives the child image, which is why it is handed the
    // image.
    button.AddComponent<UI::UIWornSkinIcon>().icon = &AddImage(icon, ball);
}

void AddSkinsButton(Engine::Node& screen) {
    // One button height plus a gap of 28 puts this 178 below the settings button, so the two
    // follow any change of the button size.
    Engine::UI::Button& button =
        AddButton(screen, "ButtonSkins", TopRight(kHudButtonSize, kHudButtonSize + 28),
                  Engine::UI::Sprites::ButtonNeutral(), "");
    AddBallIcon(button.node());
    button.node().AddComponent<UI::UIWidgetButtonSkins>().button = &button;
}

// A folded map with a gold star on it: the chapters and their stars.
void AddMapIcon(Engine::Node& button) {
    Engine::Node& icon = Rect(button, "Icon", RectLayout::At({0.5f, 0.5f}, {92, 84}));
    const auto fold = [&](const char* name, Engine::Render::Color color, std::vector<Engine::Vec2> points) {
        Engine::UI::Sprite sprite = Engine::UI::Sprites::Rect(color);
        sprite.name = name;
        sprite.shape = Engine::UI::SpriteShape::Polygon;
        sprite.polygon = std::move(points);
        AddImage(Rect(icon, name, RectLayout::Stretch()), sprite);
    };
    fold("FoldLeft", UIPalette::kText, {{0, 0.12f}, {0.34f, 0}, {0.34f, 0.88f}, {0, 1}});
    fold("FoldMiddle", UIPalette::kSecondaryText, {{0.34f, 0}, {0.66f, 0.12f}, {0.66f, 1}, {0.34f, 0.88f}});
    fold("FoldRight", UIPalette::kText, {{0.66f, 0.12f}, {1, 0}, {1, 0.88f}, {0.66f, 1}});
    AddImage(Rect(icon, "Star", RectLayout::At({0.5f, 0.5f}, {40, 40})), Engine::UI::Sprites::StarFull());
}

// Beside the skins button, to its left: the row above holds the level, the one below the stage hint.
void AddMapButton(Engine::Node& screen) {
    RectLayout layout = TopRight(kHudButtonSize, kHudButtonSize + 28);
    layout.anchoredPosition.x -= kHudButtonSize + 28;
    Engine::UI::Button& button =
        AddButton(screen, "ButtonMap", layout, Engine::UI::Sprites::ButtonNeutral(), "");
    AddMapIcon(button.node());
    button.node().AddComponent<UI::UIWidgetButtonMap>().button = &button;
}

std::unique_ptr<Engine::Node> BuildGameplayScreen() {
    auto root = std::make_unique<Engine::Node>("UIScreenGameplay");
    root->SetActive(false);  // made on request: its first Show runs every hook
    root->AddComponent<Engine::UI::RectTransform>(RectLayout::Stretch());
    root->AddComponent<Engine::UI::SafeArea>();  // the HUD keeps clear of a notch
    root->AddComponent<UI::UIScreenGameplay>().SetLayer(Orvex::UI::Layer::Screen);
    AddLevelValue(*root);
    AddStarsCollected(*root);
    AddStarTotal(*root);
    AddDepthBar(*root);
    AddSettingsButton(*root);
    AddSkinsButton(*root);
    AddMapButton(*root);
    // Under the HUD, above the ball: the chapter's card, then the stage's description until the first touch.
    AddStageNotices(*root, kTopOffset + 380);
    AddSaveNotice(*root);
    AddWelcomeBack(*root);
    return root;
}

}  // namespace

// The last part of the path repeats the name of the root node; keep the two the same when
// renaming.
void RegisterGameplayScreenTemplate() {
    Engine::Resources::RegisterTemplate(
        std::string(Orvex::UI::UIControllerBase::PREFABS_FOLDER) + "/UIScreenGameplay", BuildGameplayScreen);
}

}  // namespace Gravlo::Content
