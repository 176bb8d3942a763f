/*
 * Holds the compile-time colours that the world's painters share, so that a piece, its guides and
 * the effects around it agree. They are base colours: painters lighten them, blend them or lower
 * their alpha at the point of use.
 */
#pragma once

#include "engine/render/Color.h"

// The world's colours (ART.md): sky, pieces, effects.
namespace Gravlo::Render::WorldPalette {

using Engine::Render::Color;

// The two sky colours are the ends of a vertical gradient; the background blends each towards its
// deep counterpart by the same amount.
inline constexpr Color kSkyTop = Color::FromRgb(0x141A3A);
inline constexpr Color kSkyBottom = Color::FromRgb(0x3A2A6B);
inline constexpr Color kDeepTop = Color::FromRgb(0x0E2A4D);  // where the drift goes as the ball sinks
inline constexpr Color kDeepBottom = Color::FromRgb(0x5A2466);
// Also tints the paths and sweep guides, so a change here recolours those warnings too.
inline constexpr Color kHazard = Color::FromRgb(0xFF4D5E);
inline constexpr Color kHazardRim = Color::FromRgb(0xB3283A);
inline constexpr Color kHub = Color::FromRgb(0x2A1030);
inline constexpr Color kBreakable = Color::FromRgb(0xFFB347);
inline constexpr Color kBreakableRim = Color::FromRgb(0xC7801F);
inline constexpr Color kCrack = Color::FromRgb(0x7A4A12);
inline constexpr Color kStar = Color::FromRgb(0xFFD23F);
inline constexpr Color kStarLight = Color::FromRgb(0xFFE680);
inline constexpr Color kStarRim = Color::FromRgb(0xE09A00);
inline constexpr Color kEnd = Color::FromRgb(0x3DDC97);
inline constexpr Color kEndRim = Color::FromRgb(0x1F9E68);
inline constexpr Color kCheckerDark = Color::FromRgb(0x1B3A40);
inline constexpr Color kPrimary = Color::FromRgb(0x5B7CFF);

// Confetti and the win's burst take turns through these.
inline constexpr Color kCelebration[] = {kStar,     kEnd, kHazard, kPrimary, Color::FromRgb(0xC9D1FF),
                                         kBreakable};

}  // namespace Gravlo::Render::WorldPalette
