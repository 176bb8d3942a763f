#pragma once

#include <memory>
#include <string>

#include "engine/Template.h"
#include "engine/ui/Sprite.h"
#include "game/skins/SkinLook.h"

namespace Gravlo::Content {

// "SkinPrefabs/<prefabName>": a SkinObject root carrying the look the ball is drawn with.
void RegisterSkinModel(const std::string& prefabName, const Skins::SkinLook& look);
// The list icon: a disc shaded from the base to the accent colour, rimmed with the accent.
Engine::UI::Sprite SkinIcon(const Skins::SkinLook& look);
// The model shown in UI widgets: the ball, turning slowly.
std::shared_ptr<const Engine::Template> SkinUIModel(const Skins::SkinLook& look);

}  // namespace Gravlo::Content
