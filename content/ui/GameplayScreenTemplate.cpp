#include "content/ui/GameplayScreenTemplate.h"

#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "framework/ui/UIControllerBase.h"
#include "game/ui/UIScreenGameplay.h"
#include "game/ui/UIWidgetButtonSettings.h"
#include "game/ui/UIWidgetButtonSkins.h"
#include "game/ui/UIWidgetLevelValue.h"
#include "game/ui/UIWidgetStarsCollected.h"

namespace Gravlo::Content {

namespace {

using Engine::UI::RectLayout;
using namespace UIBuild;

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
    Engine::UI::Sprite gear = Engine::UI::Sprites::Ring(UIPalette::kText, 20);
    gear.shape = Engine::UI::SpriteShape::Star;
    gear.starPoints = 8;
    gear.starInnerRatio = 0.78f;
    AddImage(teeth, gear);
    AddImage(Rect(teeth, "Hole", RectLayout::At({0.5f, 0.5f}, {34, 34})),
             Engine::UI::Sprites::Circle(Engine::Render::Color::FromRgb(0x2A3160)));
}

void AddLevelValue(Engine::Node& screen) {
    Engine::Node& node =
        Rect(screen, "WidgetLevelValue", RectLayout::At({0.5f, 0}, {620, 110}, {0, kTopOffset + 20}));
    auto& widget = node.AddComponent<UI::UIWidgetLevelValue>();
    widget.textLevelValue =
        &node.AddComponent<Engine::UI::Text>("LEVEL 1", UIPalette::kLevelLabelSize, UIPalette::kText);
}

void AddStarsCollected(Engine::Node& screen) {
    Engine::Node& node =
        Rect(screen, "WidgetStarsCollected", RectLayout::At({0, 0}, {280, 100}, {kMargin, kTopOffset + 25}));
    auto& widget = node.AddComponent<UI::UIWidgetStarsCollected>();
    AddImage(Rect(node, "Backing", RectLayout::Stretch()),
             Engine::UI::Sprites::RoundedRect(Engine::Render::Color::FromRgb(0x2A3160, 0.75f), 50));
    AddImage(Rect(node, "StarIcon", RectLayout::At({0, 0.5f}, {72, 72}, {58, 0})),
             Engine::UI::Sprites::StarFull());
    Engine::UI::Text& count = AddLabel(node, "Count", RectLayout::Stretch(142, 0, 20, 0), "0 x",
                                       UIPalette::kCounterSize, UIPalette::kText);
    count.alignment.horizontal = Engine::Render::HorizontalAlign::Left;
    widget.textStarsCount = &count;
}

void AddSettingsButton(Engine::Node& screen) {
    Engine::UI::Button& button = AddButton(screen, "ButtonSettings", TopRight(kHudButtonSize, 0),
                                           Engine::UI::Sprites::ButtonNeutral(), "");
    AddGearIcon(button.node());
    button.node().AddComponent<UI::UIWidgetButtonSettings>().button = &button;
}

// A ball with a shine, like the one the player dresses.
void AddBallIcon(Engine::Node& button) {
    Engine::UI::Sprite ball = Engine::UI::Sprites::Circle(Engine::Render::Color::FromRgb(0x8FA5FF));
    ball.bottom = Engine::Render::Color::FromRgb(0x5B7CFF);
    ball.outlineColor = UIPalette::kText;
    ball.outlineThickness = 6;
    Engine::Node& icon = Rect(button, "Icon", RectLayout::At({0.5f, 0.5f}, {84, 84}));
    AddImage(icon, ball);
    AddImage(Rect(icon, "Band", RectLayout::At({0.5f, 0.5f}, {72, 16})),
             Engine::UI::Sprites::RoundedRect(UIPalette::kText, 8));
    AddImage(Rect(icon, "Shine", RectLayout::At({0.3f, 0.28f}, {18, 18})),
             Engine::UI::Sprites::Circle(UIPalette::kText.WithAlpha(0.8f)));
}

void AddSkinsButton(Engine::Node& screen) {
    Engine::UI::Button& button =
        AddButton(screen, "ButtonSkins", TopRight(kHudButtonSize, kHudButtonSize + 28),
                  Engine::UI::Sprites::ButtonNeutral(), "");
    AddBallIcon(button.node());
    button.node().AddComponent<UI::UIWidgetButtonSkins>().button = &button;
}

std::unique_ptr<Engine::Node> BuildGameplayScreen() {
    auto root = std::make_unique<Engine::Node>("UIScreenGameplay");
    root->SetActive(false);  // made on request: its first Show runs every hook
    root->AddComponent<Engine::UI::RectTransform>(RectLayout::Stretch());
    root->AddComponent<UI::UIScreenGameplay>().SetLayer(Orvex::UI::Layer::Screen);
    AddLevelValue(*root);
    AddStarsCollected(*root);
    AddSettingsButton(*root);
    AddSkinsButton(*root);
    return root;
}

}  // namespace

void RegisterGameplayScreenTemplate() {
    Engine::Resources::RegisterTemplate(
        std::string(Orvex::UI::UIControllerBase::PREFABS_FOLDER) + "/UIScreenGameplay", BuildGameplayScreen);
}

}  // namespace Gravlo::Content
