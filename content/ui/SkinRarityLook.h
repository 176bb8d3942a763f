#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Sprite.h"
#include "game/skins/SkinRarity.h"

// How a rarity shows in the interface.
namespace Gravlo::Content::SkinRarityLook {

Engine::Render::Color Color(Skins::SkinRarity rarity);
// A pill in the rarity's colour, named "RaritySimple", "RarityRare" or "RarityLegendary".
Engine::UI::Sprite Label(Skins::SkinRarity rarity);

}  // namespace Gravlo::Content::SkinRarityLook
