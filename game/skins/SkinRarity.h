#pragma once

#include <cstdint>

namespace Gravlo::Skins {

// Decides the rarity label and colours in the UI; the skin logic never branches on it.
enum class SkinRarity : std::int32_t { Simple = 0, Rare = 1, Legendary = 2 };

}  // namespace Gravlo::Skins
