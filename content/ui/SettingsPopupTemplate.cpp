#include "content/ui/SettingsPopupTemplate.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/PopupBuild.h"
#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIPopupSettings.h"
#include "game/ui/UIToggleSwitch.h"

namespace Gravlo::Content {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::UI::RectLayout;
using Engine::UI::Sprite;
using Engine::UI::SpriteShape;
using namespace UIBuild;

// The page the privacy button opens; the publisher's address goes here.
constexpr const char* kPrivacyPolicyUrl = "https://example.com/gravlo/privacy";

constexpr Vec2 kPanelSize{880, 1000};
constexpr float kRowWidth = 760;
constexpr float kRowHeight = 170;
constexpr float kSwitchIconSize = 110;
constexpr Vec2 kSwitchSize{260, UIPalette::kMinTouchSize};
constexpr float kKnobSize = 116;
constexpr float kKnobTravel = (kSwitchSize.x - kSwitchSize.y) / 2;
constexpr float kStateLabelSize = 40;
constexpr float kCloseSize = UIPalette::kMinTouchSize;
// The close button sits over the panel's top-right corner, clear of the title.
constexpr float kCloseOverhang = 36;

constexpr Color kDivider = UIPalette::kSecondaryText.WithAlpha(0.15f);

// A band of a ring between two radii, from -halfAngle to +halfAngle degrees about the rightward axis,
// in the 0..1 square the polygon fills.
std::vector<Vec2> ArcBand(Vec2 centre, float inner, float outer, float halfAngle) {
    constexpr int kSteps = 8;
    std::vector<Vec2> points;
    const auto at = [&](float radius, int step) {
        const float degrees = -halfAngle + 2 * halfAngle * static_cast<float>(step) / kSteps;
        const float radians = Engine::Radians(degrees);
        return Vec2{centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
    };
    for (int step = 0; step <= kSteps; ++step) points.push_back(at(outer, step));
    for (int step = kSteps; step >= 0; --step) points.push_back(at(inner, step));
    return points;
}

// The parts of an icon that say whether its setting is on.
struct StateMarks {
    std::vector<Engine::Ref<Engine::Node>> whileOn;
    std::vector<Engine::Ref<Engine::Node>> whileOff;
};

// A slanted bar across an icon: the setting is off.
Engine::Node& AddStrike(Engine::Node& icon) {
    Engine::Node& strike = Rect(icon, "Off", RectLayout::Stretch());
    AddImage(strike, PolygonSprite("Strike", UIPalette::kHazardText,
                                   {{0.12f, 0.2f}, {0.2f, 0.12f}, {0.88f, 0.8f}, {0.8f, 0.88f}}));
    return strike;
}

// A loudspeaker with two sound waves; struck out while sound is off.
StateMarks AddSpeakerIcon(Engine::Node& icon) {
    AddImage(
        Rect(icon, "Speaker", RectLayout::Stretch()),
        PolygonSprite(
            "Speaker", UIPalette::kText,
            {{0.08f, 0.37f}, {0.3f, 0.37f}, {0.54f, 0.15f}, {0.54f, 0.85f}, {0.3f, 0.63f}, {0.08f, 0.63f}}));
    Engine::Node& waves = Rect(icon, "Waves", RectLayout::Stretch());
    AddImage(Rect(waves, "WaveNear", RectLayout::Stretch()),
             PolygonSprite("Wave", UIPalette::kText, ArcBand({0.54f, 0.5f}, 0.14f, 0.21f, 40)));
    AddImage(Rect(waves, "WaveFar", RectLayout::Stretch()),
             PolygonSprite("Wave", UIPalette::kText, ArcBand({0.54f, 0.5f}, 0.28f, 0.35f, 40)));
    return {{&waves}, {&AddStrike(icon)}};
}

// A phone outline with buzz marks on both sides; struck out while vibration is off.
StateMarks AddVibrationIcon(Engine::Node& icon) {
    Sprite phone = Engine::UI::Sprites::RoundedRect(Color::Clear(), 12);
    phone.name = "Phone";
    phone.outlineColor = UIPalette::kText;
    phone.outlineThickness = 9;
    AddImage(Rect(icon, "Phone", RectLayout::At({0.5f, 0.5f}, {52, 88})), phone);
    const Sprite mark = Engine::UI::Sprites::RoundedRect(UIPalette::kText, 4);
    Engine::Node& buzz = Rect(icon, "Buzz", RectLayout::Stretch());
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? "Left" : "Right";
        AddImage(Rect(buzz, "BuzzNear" + suffix, RectLayout::At({0.5f, 0.5f}, {8, 44}, {side * 40, 0})),
                 mark);
        AddImage(Rect(buzz, "BuzzFar" + suffix, RectLayout::At({0.5f, 0.5f}, {8, 26}, {side * 54, 0})), mark);
    }
    return {{&buzz}, {&AddStrike(icon)}};
}

// "ON" or "OFF" on the part of the track the knob leaves free.
Engine::Node& AddStateLabel(Engine::Node& track, const char* name, const char* text, float x, Color fillTop,
                            Color fillBottom) {
    Engine::Node& node =
        Rect(track, name, RectLayout::At({0.5f, 0.5f}, {kSwitchSize.x - kKnobSize, kSwitchSize.y}, {x, 0}));
    Engine::UI::Text& label = node.AddComponent<Engine::UI::Text>(text, kStateLabelSize, UIPalette::kText);
    ColourLabelFor(label, fillTop, fillBottom);
    return node;
}

// A track that lights up mint while on, with a white knob that slides to the lit side and the state
// written on the other.
UI::UIToggleSwitch& AddSwitch(Engine::Node& row, const std::string& name) {
    Engine::Node& node = Rect(row, name, RectLayout::At({1, 0.5f}, {kSwitchSize.x, kSwitchSize.y}));
    Sprite off = Engine::UI::Sprites::RoundedRect(UIPalette::kSwitchOff, kSwitchSize.y / 2);
    off.outlineColor = UIPalette::kSecondaryText.WithAlpha(0.35f);
    off.outlineThickness = 4;
    AddImage(node, off, true);
    auto& toggle = node.AddComponent<Engine::UI::Toggle>(true);

    Sprite on = Engine::UI::Sprites::RoundedRect(UIPalette::kSuccess, kSwitchSize.y / 2);
    on.top = Color::Lerp(UIPalette::kSuccess, Color::White(), 0.18f);
    toggle.graphic = &AddImage(Rect(node, "On", RectLayout::Stretch()), on);
    Engine::Node& onLabel = AddStateLabel(node, "StateOn", "ON", -kKnobTravel, on.top, on.bottom);
    Engine::Node& offLabel = AddStateLabel(node, "StateOff", "OFF", kKnobTravel, off.top, off.bottom);

    Engine::Node& knob =
        Rect(node, "Knob", RectLayout::At({0.5f, 0.5f}, {kKnobSize, kKnobSize}, {kKnobTravel, 0}));
    Sprite knobLook = Engine::UI::Sprites::Circle(UIPalette::kText);
    knobLook.bottom = UIPalette::kSecondaryText;
    knobLook.outlineColor = Color::Black().WithAlpha(0.2f);
    knobLook.outlineThickness = 3;
    AddImage(knob, knobLook);

    auto& look = node.AddComponent<UI::UIToggleSwitch>();
    look.toggle = &toggle;
    look.knob = knob.GetComponent<Engine::UI::RectTransform>();
    look.knobOffX = -kKnobTravel;
    look.knobOnX = kKnobTravel;
    look.shownWhileOn = {&onLabel};
    look.shownWhileOff = {&offLabel};
    return look;
}

// One line of the panel: an icon, a label, and the switch at the right end.
template <class DrawIcon>
Engine::UI::Toggle& AddSwitchRow(Engine::Node& panel, const std::string& name, float top,
                                 const std::string& label, const std::string& toggleName, DrawIcon drawIcon) {
    Engine::Node& row = Rect(panel, name, RectLayout::At({0.5f, 0}, {kRowWidth, kRowHeight}, {0, top}));
    const StateMarks marks =
        drawIcon(Rect(row, "Icon", RectLayout::At({0, 0.5f}, {kSwitchIconSize, kSwitchIconSize})));
    Engine::UI::Text& text =
        AddLabel(row, "Label", RectLayout::Stretch(kSwitchIconSize + 28, 0, kSwitchSize.x + 16, 0), label,
                 UIPalette::kButtonLabelSize, UIPalette::kText);
    text.alignment.horizontal = Engine::Render::HorizontalAlign::Left;
    UI::UIToggleSwitch& look = AddSwitch(row, toggleName);
    look.shownWhileOn.insert(look.shownWhileOn.end(), marks.whileOn.begin(), marks.whileOn.end());
    look.shownWhileOff.insert(look.shownWhileOff.end(), marks.whileOff.begin(), marks.whileOff.end());
    return *look.toggle;
}

void AddCloseButton(Engine::Node& panel, UI::UIPopupSettings& popup) {
    Engine::UI::Button& button =
        AddButton(panel, "ButtonCloseSettings",
                  RectLayout::At({1, 0}, {kCloseSize, kCloseSize}, {kCloseOverhang, -kCloseOverhang}),
                  Engine::UI::Sprites::ButtonNeutral(), "");
    AddImage(Rect(button.node(), "Cross", RectLayout::At({0.5f, 0.5f}, {60, 60})),
             CloseCross(UIPalette::kText));
    popup.buttonClose = &button;
}

// A dim backdrop that keeps taps from the game, and a panel with the title, the close button, the
// sound and vibration rows and the privacy button. Stored inactive, so its hooks first run when it is
// first shown and not while the interface loads.
std::unique_ptr<Engine::Node> BuildSettingsPopup() {
    auto root = PopupBuild::PopupRoot("UIPopupSettings", false);
    auto& popup = PopupBuild::AddAnimatedPopup<UI::UIPopupSettings>(*root, true);
    popup.urlPrivacyPolicy = kPrivacyPolicyUrl;

    Engine::Node& panel = PopupBuild::AddDimAndPanel(*root, kPanelSize);

    AddLabel(panel, "Title", RectLayout::At({0.5f, 0}, {560, 130}, {0, 60}), "SETTINGS",
             UIPalette::kPopupTitleSize, UIPalette::kText);
    AddCloseButton(panel, popup);

    popup.toggleSFX = &AddSwitchRow(panel, "RowSound", 250, "SOUND", "ToggleSound", AddSpeakerIcon);
    AddImage(Rect(panel, "Divider", RectLayout::At({0.5f, 0}, {kRowWidth, 3}, {0, 250 + kRowHeight + 15})),
             Engine::UI::Sprites::Rect(kDivider));
    popup.toggleVibro =
        &AddSwitchRow(panel, "RowVibration", 450, "VIBRATION", "ToggleVibration", AddVibrationIcon);

    popup.buttonPrivacyPolicy =
        &AddButton(panel, "ButtonPrivacy", RectLayout::At({0.5f, 1}, {620, 150}, {0, -110}),
                   Engine::UI::Sprites::ButtonPrimary(), "PRIVACY POLICY");
    return root;
}

}  // namespace

void RegisterSettingsPopupTemplate() {
    Engine::Resources::RegisterTemplate(PopupBuild::ElementPath("UIPopupSettings"), BuildSettingsPopup);
}

}  // namespace Gravlo::Content
