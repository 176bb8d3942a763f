/*
 * Builds the stock sprites as fresh values that a caller may change freely. They all start from
 * Solid, directly or through RoundedRect and Button, and each step then overrides what it needs,
 * so the order of assignments matters: the outer function has the last word on name, top colour
 * and outline.
 */
#include "engine/ui/Sprites.h"

#include <utility>

namespace Engine::UI::Sprites {

using Render::Color;

namespace {

constexpr Color kGold = Color::FromRgb(0xFFD23F);
constexpr Color kPrimary = Color::FromRgb(0x5B7CFF);
constexpr Color kSuccess = Color::FromRgb(0x3DDC97);
constexpr Color kNeutral = Color::FromRgb(0x2A3160);
constexpr Color kSecondaryText = Color::FromRgb(0xC9D1FF);

// Goes 18% of the way to white. The alpha of the input is put back afterwards, so a translucent
// colour stays as translucent as it was.
Color Lighter(Color color) {
    return Color::Lerp(color, Color::White(), 0.18f).WithAlpha(color.a);
}
Color Darker(Color color) {
    return Color::Lerp(color, Color::Black(), 0.35f).WithAlpha(color.a);
}

Sprite Solid(std::string name, SpriteShape shape, Color color) {
    Sprite sprite;
    sprite.name = std::move(name);
    sprite.shape = shape;
    // Equal ends make the vertical gradient a flat colour; functions that want shading overwrite
    // `top` afterwards and leave `bottom` as the base colour.
    sprite.top = sprite.bottom = color;
    return sprite;
}

}  // namespace

Sprite Rect(Color color) {
    return Solid("Rect", SpriteShape::Rect, color);
}

Sprite RoundedRect(Color color, float cornerRadius) {
    Sprite sprite = Solid("RoundedRect", SpriteShape::RoundedRect, color);
    sprite.cornerRadius = cornerRadius;
    return sprite;
}

Sprite Circle(Color color) {
    return Solid("Circle", SpriteShape::Circle, color);
}

Sprite Ring(Color color, float thickness) {
    Sprite sprite = Solid("Ring", SpriteShape::Ring, color);
    // Sprite's own default is 0, which would give the band no width.
    sprite.ringThickness = thickness;
    return sprite;
}

Sprite StarFull() {
    Sprite sprite = Solid("StarFull", SpriteShape::Star, kGold);
    sprite.top = Lighter(kGold);
    sprite.outlineColor = Darker(kGold);
    sprite.outlineThickness = 6;
    // The same ratio and outline thickness as in StarEmpty, so that a full star covers an empty
    // slot exactly when both are shown in the same rectangle. Change them together.
    sprite.starInnerRatio = 0.48f;
    return sprite;
}

Sprite StarEmpty() {
    Sprite sprite = Solid("StarEmpty", SpriteShape::Star, kNeutral);
    sprite.outlineColor = kSecondaryText.WithAlpha(0.45f);
    sprite.outlineThickness = 6;
    sprite.starInnerRatio = 0.48f;
    return sprite;
}

Sprite Button(Color color) {
    // RoundedRect names the sprite after itself, hence the new name on the next line; the three
    // coloured buttons rename it once more.
    Sprite sprite = RoundedRect(color, kButtonCornerRadius);
    sprite.name = "Button";
    sprite.top = Lighter(color);
    sprite.outlineColor = Darker(color).WithAlpha(0.6f);
    sprite.outlineThickness = 4;
    return sprite;
}

Sprite ButtonPrimary() {
    Sprite sprite = Button(kPrimary);
    sprite.name = "ButtonPrimary";
    return sprite;
}

Sprite ButtonSuccess() {
    Sprite sprite = Button(kSuccess);
    sprite.name = "ButtonSuccess";
    return sprite;
}

Sprite ButtonNeutral() {
    Sprite sprite = Button(kNeutral);
    sprite.name = "ButtonNeutral";
    return sprite;
}

Sprite Panel() {
    Sprite sprite = RoundedRect(Color::FromRgb(0x232A5C), 40);
    sprite.name = "Panel";
    // Given outright instead of through Lighter, so changing the base colour above does not carry
    // over to the top.
    sprite.top = Color::FromRgb(0x2C3470);
    sprite.outlineColor = kSecondaryText.WithAlpha(0.25f);
    sprite.outlineThickness = 4;
    return sprite;
}

}  // namespace Engine::UI::Sprites
