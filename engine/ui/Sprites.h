#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

// Ready-made pictures in the game's palette.
namespace Sprites {

inline constexpr float kButtonCornerRadius = 24;

Sprite Rect(Render::Color color = Render::Color::White());
Sprite RoundedRect(Render::Color color, float cornerRadius);
Sprite Circle(Render::Color color = Render::Color::White());
Sprite Ring(Render::Color color, float thickness);

Sprite StarFull();   // gold, for a collected star
Sprite StarEmpty();  // a dim slot for a star not collected

// Rounded, filled buttons with a slightly lighter top.
Sprite Button(Render::Color color);
Sprite ButtonPrimary();
Sprite ButtonSuccess();
Sprite ButtonNeutral();

// The backing of a popup.
Sprite Panel();

}  // namespace Sprites

}  // namespace Engine::UI
