/*
 * Turns a skin rarity into its colour and into a named pill sprite shaded from that colour. A new
 * rarity needs a case in both switches.
 */
#include "content/ui/SkinRarityLook.h"

#include "content/ui/SkinsPalette.h"
#include "engine/ui/Sprites.h"

namespace Gravlo::Content::SkinRarityLook {

Engine::Render::Color Color(Skins::SkinRarity rarity) {
    switch (rarity) {
        case Skins::SkinRarity::Simple:
            // These three values are also written out in SkinsPalette as kSimple, kRare and
            // kLegendary; change both places together to keep them matching.
            return Engine::Render::Color::FromRgb(0x9AA6C8);
        case Skins::SkinRarity::Rare:
            return Engine::Render::Color::FromRgb(0x4FA3FF);
        case Skins::SkinRarity::Legendary:
            return Engine::Render::Color::FromRgb(0xFFB800);
    }
    // Reached by a value outside the three cases. Label then makes a white pill and sets no rarity
    // name on it.
    return Engine::Render::Color::White();
}

Engine::UI::Sprite Label(Skins::SkinRarity rarity) {
    const Engine::Render::Color color = Color(rarity);
    Engine::UI::Sprite sprite = Engine::UI::Sprites::RoundedRect(color, 42);
    sprite.top = Engine::Render::Color::Lerp(color, Engine::Render::Color::White(), 0.2f);
    sprite.outlineColor = Engine::Render::Color::Lerp(color, Engine::Render::Color::Black(), 0.35f);
    sprite.outlineThickness = 4;
    switch (rarity) {
        case Skins::SkinRarity::Simple:
            sprite.name = "RaritySimple";
            break;
        case Skins::SkinRarity::Rare:
            sprite.name = "RarityRare";
            break;
        case Skins::SkinRarity::Legendary:
            sprite.name = "RarityLegendary";
            break;
    }
    return sprite;
}

}  // namespace Gravlo::Content::SkinRarityLook
