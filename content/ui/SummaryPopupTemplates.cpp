#include "content/ui/SummaryPopupTemplates.h"

#include "content/gameplay/GameplaySounds.h"
#include "content/ui/AdPopupTemplates.h"
#include "content/ui/PopupBuild.h"
#include "content/ui/SkinRarityLook.h"
#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/ui/UIPopupSummary.h"
#include "game/ui/UIWidgetSkinSummary.h"

namespace Gravlo::Content {

namespace {

using Engine::Render::Color;
using Engine::UI::RectLayout;
using namespace UIBuild;

// Top to bottom: the title, the rarity, the skin, a caption, GET IT, then NO, THANKS. The win popup's
// next level button sits in the gap between the two buttons (both popups are centred alike), so a tap
// meant for it that lands after this popup opened starts no video and declines nothing; and the gap is
// wider than a finger, so a thumb reaching for NO, THANKS cannot start the video.
constexpr float kSummaryPanelWidth = 900;
constexpr float kSummaryPanelHeight = 1660;
constexpr float kTitleTop = 36;
constexpr float kRarityTop = 176;
constexpr float kViewTop = 262;
constexpr float kCaptionTop = 772;
constexpr float kCaptionHeight = 112;
constexpr float kMainButtonTop = 880;
constexpr float kMainButtonHeight = 160;
constexpr float kNoThanksTop = 1380;
constexpr float kModelSize = 340;
constexpr float kRaysSize = 510;
constexpr float kRaysBreath = 3;
// Long enough to look at the skin before declining it.
constexpr float kTimeForNoThanks = 3;

// Gold rays behind the model that breathe slowly, on real time.
void AddRays(Engine::Node& parent) {
    Engine::Node& rays = Rect(parent, "Rays", RectLayout::At({0.5f, 0.5f}, {kRaysSize, kRaysSize}));
    Engine::UI::Sprite sprite = Engine::UI::Sprites::Circle(UIPalette::kGold.WithAlpha(0.45f));
    sprite.name = "Rays";
    sprite.shape = Engine::UI::SpriteShape::Star;
    sprite.starPoints = 12;
    sprite.starInnerRatio = 0.42f;
    AddImage(rays, sprite);
    AddImage(Rect(rays, "Glow", RectLayout::At({0.5f, 0.5f}, {kModelSize * 1.2f, kModelSize * 1.2f})),
             Engine::UI::Sprites::Circle(Color::White().WithAlpha(0.12f)));
    auto& animator = rays.AddComponent<Engine::Animator>();
    animator.useUnscaledTime = true;
    animator.AddState(
        "Breathe", Engine::AnimationClip("Breathe")
                       .Scale(0.94f, 1.06f, kRaysBreath * 0.5f, Engine::Ease::InOutQuad)
                       .Scale(1.06f, 0.94f, kRaysBreath * 0.5f, Engine::Ease::InOutQuad, kRaysBreath * 0.5f)
                       .Loop());
}

UI::UIWidgetSkinSummary& AddSkinView(Engine::Node& panel) {
    Engine::Node& node =
        Rect(panel, "WidgetSkinSummary", RectLayout::At({0.5f, 0}, {kRaysSize, kRaysSize}, {0, kViewTop}));
    auto& widget = node.AddComponent<UI::UIWidgetSkinSummary>();
    AddRays(node);
    widget.uiSkinContainer =
        &Rect(node, "SkinContainer", RectLayout::At({0.5f, 0.5f}, {kModelSize, kModelSize}));
    return widget;
}

// The label's pill changes with the skin; the name over it is written by the popup.
void AddRarityLabel(UI::UIPopupSummary& popup, Engine::Node& panel) {
    Engine::Node& label = Rect(panel, "TextRarity", RectLayout::At({0.5f, 0}, {380, 84}, {0, kRarityTop}));
    popup.textRaritySimpleSprite = SkinRarityLook::Label(Skins::SkinRarity::Simple);
    popup.textRarityRareSprite = SkinRarityLook::Label(Skins::SkinRarity::Rare);
    popup.textRarityLegendarySprite = SkinRarityLook::Label(Skins::SkinRarity::Legendary);
    popup.textRarityImage = &AddImage(label, popup.textRaritySimpleSprite);
    popup.textRarityName =
        &AddLabel(label, "Name", RectLayout::Stretch(), "SIMPLE", UIPalette::kCounterSize, UIPalette::kText);
    // Every rarity's pill is light: one label colour reads on them all.
    const Engine::UI::Sprite& pill = popup.textRaritySimpleSprite;
    ColourLabelFor(*popup.textRarityName, pill.top, pill.bottom);
}

// A play sign in front of the label says a video comes next.
void AddPlayIcon(Engine::UI::Button& button) {
    const Engine::UI::Text* label = button.node().GetComponentInChildren<Engine::UI::Text>();
    Engine::UI::Sprite triangle = Engine::UI::Sprites::Rect(label ? label->color : UIPalette::kText);
    triangle.name = "Play";
    triangle.shape = Engine::UI::SpriteShape::Polygon;
    triangle.polygon = {{0.1f, 0}, {1, 0.5f}, {0.1f, 1}};
    AddImage(Rect(button.node(), "Icon", RectLayout::At({0, 0.5f}, {56, 64}, {56, 0})), triangle);
    if (Engine::Node* label = button.node().Find("Label"))
        label->GetComponent<Engine::UI::RectTransform>()->layout = RectLayout::Stretch(90, 0, 20, 0);
}

std::unique_ptr<Engine::Node> BuildSummary() {
    auto root = PopupBuild::PopupRoot("UIPopupSummary", true);
    auto& popup = PopupBuild::AddAnimatedPopup<UI::UIPopupSummary>(*root, true);
    popup.timeForNoThanks = kTimeForNoThanks;
    popup.sfxNewSkin = Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::NEW_SKIN);
    Engine::Node& panel = PopupBuild::AddDimAndPanel(*root, {kSummaryPanelWidth, kSummaryPanelHeight});

    AddLabel(panel, "Title", RectLayout::At({0.5f, 0}, {820, 130}, {0, kTitleTop}), "NEW SKIN!",
             UIPalette::kPopupTitleSize, UIPalette::kGold);
    popup.widgetSkinsSummary = &AddSkinView(panel);
    AddRarityLabel(popup, panel);
    AddLabel(panel, "Caption", RectLayout::At({0.5f, 0}, {800, kCaptionHeight}, {0, kCaptionTop}),
             "A new ball for\nyour collection!", UIPalette::kCounterSize, UIPalette::kSecondaryText);

    const RectLayout mainButton = RectLayout::At({0.5f, 0}, {640, kMainButtonHeight}, {0, kMainButtonTop});
    popup.buttonGetForAd =
        &AddButton(panel, "ButtonGetForAd", mainButton, Engine::UI::Sprites::ButtonPrimary(), "GET IT");
    AddPlayIcon(*popup.buttonGetForAd);
    popup.buttonEquip =
        &AddButton(panel, "ButtonEquip", mainButton, Engine::UI::Sprites::ButtonSuccess(), "EQUIP");
    popup.buttonEquip->node().SetActive(false);
    popup.buttonNoThanks =
        &AddButton(panel, "ButtonNoThanks",
                   RectLayout::At({0.5f, 0}, {520, UIPalette::kMinTouchSize}, {0, kNoThanksTop}),
                   Engine::UI::Sprites::ButtonNeutral(), "NO, THANKS");
    return root;
}

}  // namespace

void RegisterSummaryPopupTemplates() {
    Engine::Resources::RegisterTemplate(PopupBuild::ElementPath("UIPopupSummary"), BuildSummary);
    RegisterAdPopupTemplates();
}

}  // namespace Gravlo::Content
