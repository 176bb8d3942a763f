#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/Color.h"

// The world's colours (ART.md): sky, pieces, effects.
namespace Gravlo::Render::WorldPalette {

using Engine::Render::Color;

inline constexpr Color kSkyTop = Color::FromRgb(0x141A3A);
inline constexpr Color kSkyBottom = Color::FromRgb(0x3A2A6B);
inline constexpr Color kDeepTop = Color::FromRgb(0x0E2A4D);  // where the drift goes as the ball sinks
inline constexpr Color kDeepBottom = Color::FromRgb(0x5A2466);
inline constexpr Color kHazard = Color::FromRgb(0xFF4D5E);
inline constexpr Color kHazardRim = Color::FromRgb(0xB3283A);
inline constexpr Color kBreakable = Color::FromRgb(0xFFB347);
inline constexpr Color kBreakableRim = Color::FromRgb(0xC7801F);
inline constexpr Color kCrack = Color::FromRgb(0x7A4A12);
inline constexpr Color kStar = Color::FromRgb(0xFFD23F);
inline constexpr Color kStarLight = Color::FromRgb(0xFFE680);
inline constexpr Color kStarRim = Color::FromRgb(0xE09A00);
inline constexpr Color kEnd = Color::FromRgb(0x3DDC97);
inline constexpr Color kEndRim = Color::FromRgb(0x1F9E68);
// A rotor's hub is where a stage tells the player to wait: drawn in the end's safe mint, never coral.
inline constexpr Color kHubRim = kEndRim;
inline constexpr Color kHub = Color::FromRgb(0x143A33);
inline constexpr Color kHubCore = kEnd;
// Speed bands are calm water, never a hazard: blue where the ball sinks faster, lavender where slower.
inline constexpr Color kSpeedFast = Color::FromRgb(0x6FD3FF);
inline constexpr Color kSpeedSlow = Color::FromRgb(0xB8A6FF);
inline constexpr Color kCheckerDark = Color::FromRgb(0x1B3A40);
inline constexpr Color kPrimary = Color::FromRgb(0x5B7CFF);

// Confetti and the win's burst take turns through these; none is a hazard's coral.
inline constexpr Color kCelebration[] = {
    kStar, kEnd, Color::FromRgb(0xB388FF), kPrimary, Color::FromRgb(0xC9D1FF), kBreakable};

// Whether a colour reads as a hazard: a hue within about 20 degrees of the coral, bright and saturated
// enough to be seen as that hue (a pale tint or a near black is not). Nothing safe may be, no skin either.
inline bool InHazardFamily(Color color) {
    const auto hue = [](Color c) {
        const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b}), span = high - low;
        if (span <= 0) return 0.0f;
        float h = high == c.r   ? (c.g - c.b) / span
                  : high == c.g ? 2 + (c.b - c.r) / span
                                : 4 + (c.r - c.g) / span;
        return std::fmod(h * 60 + 360, 360.0f);
    };
    const float high = std::max({color.r, color.g, color.b}), low = std::min({color.r, color.g, color.b});
    const float saturation = high > 0 ? (high - low) / high : 0;
    if (saturation < 0.3f || high < 0.3f) return false;
    const float apart = std::abs(hue(color) - hue(kHazard));
    return std::min(apart, 360 - apart) < 20;
}

}  // namespace Gravlo::Render::WorldPalette
