#pragma once

#include "content/ui/UIPalette.h"
#include "engine/render/Color.h"

// The colours of the skin rarities, beside the game's palette.
namespace Gravlo::Content::SkinsPalette {

using Engine::Render::Color;

// Tabs, top line, counter, marks and borders.
inline constexpr Color kSimple = Color::FromRgb(0x9AA6C8);
inline constexpr Color kRare = Color::FromRgb(0x4FA3FF);
inline constexpr Color kLegendary = Color::FromRgb(0xFFB800);

// The tabs: bright while chosen, tinted down while not, each with the label colour that reads on it.
inline constexpr Color kIdleTabTint = Color::FromRgb(0x8088B0);
inline constexpr Color kChosenTabLabel = UIPalette::kInk;
inline constexpr Color kIdleTabLabel = UIPalette::kText;

// The list's backing behind the tiles of a rarity.
inline constexpr Color kListBackSimple = Color::FromRgb(0x232A55);
inline constexpr Color kListBackRare = Color::FromRgb(0x162F6B);
inline constexpr Color kListBackLegendary = Color::FromRgb(0x3B2C48);

// The veil over a locked skin's tile.
inline constexpr Color kLockSimple = Color::FromRgb(0x161B3A, 0.8f);
inline constexpr Color kLockRare = Color::FromRgb(0x0C2352, 0.8f);
inline constexpr Color kLockLegendary = Color::FromRgb(0x3A2808, 0.8f);

}  // namespace Gravlo::Content::SkinsPalette
