#pragma once

#include "engine/render/Color.h"

// The sample's look: the game's palette and type sizes, in reference pixels.
namespace Orvex::Samples::Architecture::Content::StyleExample {

using Engine::Render::Color;

inline constexpr Color kText = Color::White();
inline constexpr Color kSecondaryText = Color::FromRgb(0xC9D1FF);
inline constexpr Color kBackgroundTop = Color::FromRgb(0x141A3A);
inline constexpr Color kBackgroundBottom = Color::FromRgb(0x3A2A6B);
inline constexpr Color kFieldFill = Color::FromRgb(0x141A3A);
inline constexpr Color kFieldOutline = Color::FromRgb(0x5B7CFF);
inline constexpr Color kSuccess = Color::FromRgb(0x3DDC97);
inline constexpr Color kError = Color::FromRgb(0xFF4D5E);
// Behind a popup: the screen stays readable but out of reach.
inline constexpr Color kDim = Color::FromRgb(0x0A0D1F, 0.72f);

inline constexpr float kTitleSize = 96;
inline constexpr float kValueSize = 64;
inline constexpr float kFieldTextSize = 56;
inline constexpr float kButtonLabelSize = 56;
inline constexpr float kCaptionSize = 40;

}  // namespace Orvex::Samples::Architecture::Content::StyleExample
