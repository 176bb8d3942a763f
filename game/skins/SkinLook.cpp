/*
 * Draws a skin's ball as a stack of shapes added from back to front: a shaded disc, the accent
 * pattern, the rim and the shine. Patterns are laid out on a unit disc with y down, and Frame
 * turns, scales and moves them to the screen, so their sizes in Emit() are fractions of the
 * radius. The roll reaches the picture only through Frame; shapes placed straight from the centre
 * and radius stay upright.
 */
#include "game/skins/SkinLook.h"

#include <cmath>
#include <vector>

namespace Gravlo::Skins {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::Fill;
using Engine::Render::Rect;
using Engine::Render::ShapeCommand;
using Engine::Render::ShapeKind;

using Engine::kPi;

Color Shade(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}
Color Lighten(Color color, float amount) {
    // White takes the colour's own alpha first, so the blend leaves the opacity as it was.
    return Color::Lerp(color, Color::White().WithAlpha(color.a), amount);
}

// Turns local points (unit disc, y down) into screen points.
struct Frame {
    Vec2 center;
    float radius;
    float cosine, sine;

    // Turns first, then scales and moves. With y down a positive roll is clockwise: at 90 degrees
    // the local point (1, 0) turns to (0, 1), straight below the centre.
    Vec2 operator()(Vec2 local) const {
        return {center.x + (local.x * cosine - local.y * sine) * radius,
                center.y + (local.x * sine + local.y * cosine) * radius};
    }
    // Only the middle is turned; the box stays upright, which is enough for the round shapes drawn
    // in it.
    Rect Square(Vec2 local, float halfSize) const {
        const Vec2 at = (*this)(local);
        return {at.x - halfSize * radius, at.y - halfSize * radius, 2 * halfSize * radius,
                2 * halfSize * radius};
    }
};

void Polygon(DrawList& out, std::vector<Vec2> points, Color color) {
    ShapeCommand shape;
    shape.kind = ShapeKind::Polygon;
    shape.bounds = Rect::Around(points);
    shape.points = std::move(points);
    shape.fill = Fill::Solid(color);
    out.Add(std::move(shape));
}

void Disc(DrawList& out, Rect bounds, Fill fill, Color outline = Color::Clear(), float thickness = 0) {
    ShapeCommand shape;
    shape.kind = ShapeKind::Ellipse;
    shape.bounds = bounds;
    shape.fill = fill;
    shape.outlineColor = outline;
    shape.outlineThickness = thickness;
    out.Add(std::move(shape));
}

// The part of the unit disc between the heights `from` and `to` (-1..1), as a polygon along its arcs.
std::vector<Vec2> Band(const Frame& frame, float from, float to) {
    constexpr int kSteps = 8;
    std::vector<Vec2> points;
    // asin gives the angle at which the rim reaches a height, so both heights must lie in -1..1.
    // The first loop follows the right arc from the first height to the second, and the next one
    // comes back along the left arc, which makes one closed outline of 18 points.
    const float a0 = std::asin(from), a1 = std::asin(to);
    for (int i = 0; i <= kSteps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
        points.push_back(frame({std::cos(a), std::sin(a)}));
    }
    for (int i = 0; i <= kSteps; ++i) {
        const float a = a1 + (a0 - a1) * static_cast<float>(i) / kSteps;
        points.push_back(frame({-std::cos(a), std::sin(a)}));
    }
    return points;
}

std::vector<Vec2> StarPoints(const Frame& frame, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, as y points down, and steps 36 degrees; even points are tips and odd
        // ones notches.
        const float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(frame({std::cos(angle) * r, std::sin(angle) * r}));
    }
    return points;
}

}  // namespace

void SkinLook::Emit(DrawList& out, Vec2 center, float radius, float rollDegrees) const {
    const float roll = Engine::Radians(rollDegrees);
    const Frame frame{center, radius, std::cos(roll), std::sin(roll)};
    const Rect whole{center.x - radius, center.y - radius, 2 * radius, 2 * radius};
    Disc(out, whole, Fill::Vertical(Lighten(base, 0.15f), Shade(base, 0.85f)));

    switch (pattern) {
        case SkinPattern::Solid:
            break;
        case SkinPattern::Stripes:
            // Each stripe is 0.24 high; the first covers the heights -0.67 to -0.43.
            for (const float middle : {-0.55f, 0.0f, 0.55f})
                Polygon(out, Band(frame, middle - 0.12f, middle + 0.12f), accent);
            break;
        case SkinPattern::Band:
            Polygon(out, Band(frame, -0.28f, 0.28f), accent);
            break;
        case SkinPattern::Ring:
            Disc(out, frame.Square({0, 0}, 0.62f), Fill::Solid(Color::Clear()), accent, radius * 0.16f);
            Disc(out, frame.Square({0, 0}, 0.18f), Fill::Solid(accent));
            break;
        case SkinPattern::Dots:
            Disc(out, frame.Square({0, 0}, 0.16f), Fill::Solid(accent));
            for (int i = 0; i < 5; ++i) {
                const float angle = static_cast<float>(i) * 2 * kPi / 5;
                Disc(out, frame.Square({std::cos(angle) * 0.58f, std::sin(angle) * 0.58f}, 0.14f),
                     Fill::Solid(accent));
            }
            break;
        case SkinPattern::Halves:
            // Without roll this is the lower half, from the middle to just short of the bottom.
            Polygon(out, Band(frame, 0.0f, 0.999f), accent);
            break;
        case SkinPattern::Star:
            Polygon(out, StarPoints(frame, 0.72f, 0.3f), accent);
            break;
    }

    // Rim and shine do not roll with the ball.
    Disc(out, whole, Fill::Solid(Color::Clear()), Shade(base, 0.6f), radius * 0.06f);
    // Spans -0.55 to -0.1 across and -0.6 to -0.3 down, in radii from the centre, so it sits at
    // the upper left.
    Disc(out, {center.x - radius * 0.55f, center.y - radius * 0.6f, radius * 0.45f, radius * 0.3f},
         Fill::Solid(Color::White().WithAlpha(0.35f)));
}

}  // namespace Gravlo::Skins
