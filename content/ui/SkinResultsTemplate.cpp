#include "content/ui/SkinResultsTemplate.h"

#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprites.h"
#include "game/ui/UIWidgetProgressBarMasked.h"

namespace Gravlo::Content {

namespace {

using Engine::Render::Color;
using Engine::UI::RectLayout;
using namespace UIBuild;

constexpr float kSkinIconSize = 112;
// The percentage stands beside the bar, on the panel, so it reads whatever the fill has reached.
constexpr float kValueWidth = 150;
constexpr float kValueGap = 16;
constexpr float kSkinBarHeight = 60;
constexpr float kBarRadius = 30;
// One bar animation takes a second.
constexpr float kBarSpeed = 1;

// The next skin is a surprise: a ball with a question mark.
void AddMysteryBall(Engine::Node& widget) {
    Engine::Node& icon = Rect(widget, "Icon", RectLayout::At({0, 0.5f}, {kSkinIconSize, kSkinIconSize}));
    Engine::UI::Sprite ball = Engine::UI::Sprites::Circle(UIPalette::kGold);
    ball.top = Color::Lerp(UIPalette::kGold, Color::White(), 0.3f);
    ball.outlineColor = Color::FromRgb(0xB8860B);
    ball.outlineThickness = 6;
    AddImage(icon, ball);
    AddLabel(icon, "Mark", RectLayout::Stretch(), "?", 72, Color::FromRgb(0x5A3A00)).shadow = false;
}

}  // namespace

UI::UIWidgetSkinResults& AddSkinResults(Engine::Node& parent, const RectLayout& layout) {
    Engine::Node& node = Rect(parent, "WidgetSkinResults", layout);
    auto& widget = node.AddComponent<UI::UIWidgetSkinResults>();
    widget.speed = kBarSpeed;

    // The bar runs from under the icon's middle to the percentage.
    RectLayout barLayout;
    barLayout.anchorMin = {0, 0.5f};
    barLayout.anchorMax = {1, 0.5f};
    const float left = kSkinIconSize * 0.5f, right = kValueWidth + kValueGap;
    barLayout.sizeDelta = {-(left + right), kSkinBarHeight};
    barLayout.anchoredPosition = {(left - right) * 0.5f, 0};
    Engine::Node& barNode = Rect(node, "Bar", barLayout);
    auto& bar = barNode.AddComponent<UI::UIWidgetProgressBarMasked>();
    Engine::UI::Sprite track = Engine::UI::Sprites::RoundedRect(Color::FromRgb(0x141A3A, 0.9f), kBarRadius);
    track.outlineColor = UIPalette::kSecondaryText.WithAlpha(0.35f);
    track.outlineThickness = 4;
    AddImage(Rect(barNode, "Track", RectLayout::Stretch()), track);

    // The fill starts beside the icon, so even a little progress shows.
    Engine::Node& fill = Rect(barNode, "Fill", RectLayout::Stretch(kSkinIconSize * 0.5f, 6, 6, 6));
    fill.AddComponent<Engine::UI::Mask>();
    Engine::UI::Sprite gold = Engine::UI::Sprites::RoundedRect(UIPalette::kGold, kBarRadius - 6);
    gold.top = Color::Lerp(UIPalette::kGold, Color::White(), 0.35f);
    bar.imgMask = &AddImage(fill, gold);
    bar.m_value = 0;
    widget.progressBar = &bar;

    Engine::UI::Text& value =
        AddLabel(node, "TextProgressValue", RectLayout::At({1, 0.5f}, {kValueWidth, kSkinBarHeight * 2}),
                 "0%", UIPalette::kCounterSize, UIPalette::kText);
    value.alignment.horizontal = Engine::Render::HorizontalAlign::Right;
    widget.textProgressValue = &value;
    AddMysteryBall(node);

    // Beside the widget, not in it: the widget hides itself once every skin is owned.
    Engine::Node& finished = AddLabel(parent, "TextAllSkinsCollected", layout, "ALL SKINS COLLECTED",
                                      UIPalette::kCounterSize, UIPalette::kGold)
                                 .node();
    finished.SetActive(false);
    widget.collectionFinished = &finished;
    return widget;
}

}  // namespace Gravlo::Content
