/*
 * Turns a Sprite description into one shape command for the draw list, or hands the work to its
 * painter. Emit first fills in the bounds, gradient and outline that the shapes share, then the
 * switch sets the kind and whatever is particular to that shape.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::UI {

namespace {

// A star centred in the rect, first point straight up (y grows downwards).
std::vector<Vec2> StarPoints(const Render::Rect& rect, int points, float innerRatio) {
    const Vec2 center = rect.center();
    const float outer = std::min(rect.width, rect.height) * 0.5f;
    const float inner = outer * innerRatio;
    // Tips and notches alternate, so there are two corners per point. Raising the count to at
    // least 2 also keeps the division below away from zero.
    const int corners = std::max(points, 2) * 2;
    std::vector<Vec2> result;
    result.reserve(corners);
    for (int i = 0; i < corners; ++i) {
        // Five points make 10 corners in steps of 36 degrees: corner 0 is a tip at -90 degrees,
        // corner 1 a notch at -54.
        const float angle = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(corners / 2);
        const float radius = i % 2 == 0 ? outer : inner;
        result.push_back({center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius});
    }
    return result;
}

}  // namespace

void Sprite::Emit(Render::DrawList& out, const Render::Rect& rect, Render::Color tint, float scale) const {
    if (shape == SpriteShape::Painted) {
        // Without a painter the sprite draws nothing.
        if (painter) painter->Paint(out, rect, tint, scale);
        return;
    }
    Render::ShapeCommand command;
    command.bounds = rect;
    command.fill = Render::Fill::Vertical(top * tint, bottom * tint);
    command.outlineColor = outlineColor * tint;
    command.outlineThickness = outlineThickness * scale;
    switch (shape) {
        case SpriteShape::Rect:
            command.kind = Render::ShapeKind::Rect;
            break;
        case SpriteShape::RoundedRect:
            command.kind = Render::ShapeKind::RoundedRect;
            // Held to half the shorter side so that neighbouring corners cannot overlap: in a 100
            // by 40 rectangle a radius of 24 at scale 1 becomes 20.
            command.cornerRadius = std::min({cornerRadius * scale, rect.width * 0.5f, rect.height * 0.5f});
            break;
        case SpriteShape::Circle:
            command.kind = Render::ShapeKind::Ellipse;
            break;
        case SpriteShape::Ring:
            // The band is an outline in the fill colour around a clear middle.
            command.kind = Render::ShapeKind::Ellipse;
            // Replaces the shared fill and outline set above, so a ring ignores the sprite's
            // bottom and outline fields.
            command.fill = Render::Fill::Solid(Render::Color::Clear());
            command.outlineColor = top * tint;
            command.outlineThickness = ringThickness * scale;
            break;
        case SpriteShape::Star:
            command.kind = Render::ShapeKind::Polygon;
            command.points = StarPoints(rect, starPoints, starInnerRatio);
            break;
        case SpriteShape::Polygon:
            command.kind = Render::ShapeKind::Polygon;
            // In a rectangle at x 10 and 200 wide, a point with x 0.5 lands at 110.
            for (const Vec2 point : polygon)
                command.points.push_back({rect.x + point.x * rect.width, rect.y + point.y * rect.height});
            break;
        case SpriteShape::Painted:
            break;
    }
    out.Add(std::move(command));
}

}  // namespace Engine::UI
