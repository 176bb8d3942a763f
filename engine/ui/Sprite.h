#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/ui/SpritePainter.h"

namespace Engine::UI {

enum class SpriteShape { Rect, RoundedRect, Circle, Star, Polygon, Ring, Painted };

// A procedural picture: how to draw a shape into whatever rectangle shows it. Lengths (corner radius,
// outline, ring thickness) are in reference pixels and follow the scale the picture is drawn at.
struct Sprite {
    std::string name;  // for diagnostics and content checks
    SpriteShape shape = SpriteShape::Rect;
    Render::Color top = Render::Color::White();  // fill; a vertical gradient when it differs from bottom
    Render::Color bottom = Render::Color::White();
    Render::Color outlineColor = Render::Color::Clear();
    float outlineThickness = 0;
    float cornerRadius = 0;                        // RoundedRect
    int starPoints = 5;                            // Star
    float starInnerRatio = 0.5f;                   // Star: inner radius / outer radius
    std::vector<Vec2> polygon;                     // Polygon: points in 0..1 of the rect, (0,0) top-left
    float ringThickness = 0;                       // Ring: width of the band
    std::shared_ptr<const SpritePainter> painter;  // Painted

    // Emits the shape filling `rect`, every colour multiplied by `tint`.
    void Emit(Render::DrawList& out, const Render::Rect& rect, Render::Color tint, float scale) const;

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace Engine::UI
