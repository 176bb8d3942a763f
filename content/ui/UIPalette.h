#pragma once

#include "engine/render/Color.h"

namespace Gravlo::Content::UIPalette {

using Engine::Render::Color;

inline constexpr Color kText = Color::White();
inline constexpr Color kSecondaryText = Color::FromRgb(0xC9D1FF);
inline constexpr Color kPanelTop = Color::FromRgb(0x2A3160);
inline constexpr Color kPanelBottom = Color::FromRgb(0x1C2148);
inline constexpr Color kDim = Color::FromRgb(0x0A0D1F, 0.72f);
inline constexpr Color kBackgroundTop = Color::FromRgb(0x141A3A);
inline constexpr Color kBackgroundBottom = Color::FromRgb(0x3A2A6B);
inline constexpr Color kSuccess = Color::FromRgb(0x3DDC97);
inline constexpr Color kHazard = Color::FromRgb(0xFF4D5E);
inline constexpr Color kGold = Color::FromRgb(0xFFD23F);

// Type sizes in reference pixels.
inline constexpr float kLevelLabelSize = 72;
inline constexpr float kPopupTitleSize = 96;
inline constexpr float kButtonLabelSize = 56;
inline constexpr float kCounterSize = 48;

}  // namespace Gravlo::Content::UIPalette
