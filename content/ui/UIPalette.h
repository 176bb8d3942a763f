#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/Color.h"

namespace Gravlo::Content::UIPalette {

using Engine::Render::Color;

inline constexpr Color kText = Color::White();
inline constexpr Color kSecondaryText = Color::FromRgb(0xC9D1FF);
// Labels on light fills (the mint, gold and blue buttons, the rarity colours), where white would not
// read.
inline constexpr Color kInk = Color::FromRgb(0x141A3A);
inline constexpr Color kPanelTop = Color::FromRgb(0x2A3160);
inline constexpr Color kPanelBottom = Color::FromRgb(0x1C2148);
inline constexpr Color kDim = Color::FromRgb(0x0A0D1F, 0.72f);
inline constexpr Color kBackgroundTop = Color::FromRgb(0x141A3A);
inline constexpr Color kBackgroundBottom = Color::FromRgb(0x3A2A6B);
inline constexpr Color kSuccess = Color::FromRgb(0x3DDC97);
inline constexpr Color kHazard = Color::FromRgb(0xFF4D5E);
// The hazard's coral lightened, for text on the dark panels.
inline constexpr Color kHazardText = Color::FromRgb(0xFF8A95);
inline constexpr Color kGold = Color::FromRgb(0xFFD23F);
// A switch's track while it is off (on, it lights up in kSuccess).
inline constexpr Color kSwitchOff = Color::FromRgb(0x161A3C);
// The HUD's pills over the moving world.
inline constexpr Color kHudBacking = Color::FromRgb(0x2A3160, 0.8f);

// Type sizes in reference pixels.
inline constexpr float kLevelLabelSize = 72;
inline constexpr float kPopupTitleSize = 96;
inline constexpr float kButtonLabelSize = 56;
inline constexpr float kCounterSize = 48;
inline constexpr float kNoticeSize = 42;

// The smallest side of anything a finger presses: 48 CSS pixels on a 360-pixel-wide phone.
inline constexpr float kMinTouchSize = 144;
// What every label must reach against what is behind it.
inline constexpr float kMinContrast = 4.5f;

// WCAG's relative luminance of an opaque colour, and the contrast ratio of two.
inline float Luminance(Color color) {
    const auto linear = [](float channel) {
        return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}
inline float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// `over` with `color` laid on it at the colour's alpha.
inline Color Over(Color color, Color over) {
    return Color::Lerp(over, color.WithAlpha(1), color.a).WithAlpha(1);
}

// White or ink, whichever reads better on a fill running from `top` to `bottom`: the one rule for
// every label on a filled shape.
inline Color LabelOn(Color top, Color bottom) {
    const auto worst = [&](Color label) { return std::min(Contrast(label, top), Contrast(label, bottom)); };
    return worst(kText) >= worst(kInk) ? kText : kInk;
}

}  // namespace Gravlo::Content::UIPalette
