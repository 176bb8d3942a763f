/*
 * Builds the basic shapes of the world as draw list commands. Strokes, wedges and other outlines
 * are reduced to point lists that go through Polygon, while discs and rings become ellipse
 * commands. Input that would show nothing, such as a zero radius or a stroke without length, adds
 * no command, so callers need not check for it.
 */
#include "game/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace Gravlo::Render::Shapes {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::Fill;
using Engine::Render::ShapeCommand;
using Engine::Render::ShapeKind;

using Engine::kPi;

}  // namespace

void Polygon(DrawList& out, std::vector<Vec2> points, Fill fill, Color rim, float rimWidth) {
    if (points.size() < 3) return;
    ShapeCommand shape;
    shape.kind = ShapeKind::Polygon;
    shape.fill = fill;
    // Must be taken before the points are moved into the command on the next line, which leaves
    // the vector without usable contents.
    shape.bounds = Engine::Render::Rect::Around(points);
    shape.points = std::move(points);
    shape.outlineColor = rim;
    shape.outlineThickness = rimWidth;
    out.Add(std::move(shape));
}

void Circle(DrawList& out, Vec2 center, float radius, Color color) {
    if (radius <= 0 || color.a <= 0) return;
    ShapeCommand shape;
    shape.kind = ShapeKind::Ellipse;
    shape.bounds = {center.x - radius, center.y - radius, radius * 2, radius * 2};
    shape.fill = Fill::Solid(color);
    out.Add(std::move(shape));
}

void Ring(DrawList& out, Vec2 center, float radius, float width, Color color) {
    if (radius <= 0 || color.a <= 0) return;
    ShapeCommand shape;
    shape.kind = ShapeKind::Ellipse;
    shape.bounds = {center.x - radius, center.y - radius, radius * 2, radius * 2};
    shape.fill = Fill::Solid(Color::Clear());
    shape.outlineColor = color;
    // The band can be no thicker than the radius: a width of 10 on a radius of 6 is cut to 6.
    shape.outlineThickness = std::min(width, radius);
    out.Add(std::move(shape));
}

void Segment(DrawList& out, Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1e-3f) return;
    // Half the width, at right angles to the stroke: from (0, 0) to (10, 0) with width 4 this is
    // (0, 2), so the corners lie 2 pixels to either side. The length check above keeps the
    // division valid.
    const Vec2 n{-d.y / length * width * 0.5f, d.x / length * width * 0.5f};
    Polygon(out, {a + n, b + n, b - n, a - n}, Fill::Solid(color));
}

void Wedge(DrawList& out, Vec2 center, float radius, float from, float to, Color color) {
    if (radius <= 0 || color.a <= 0 || from == to) return;
    // One step per started 7.5 degrees, so 50 degrees takes 7 steps. The cap of 48 is enough for a
    // full turn at that fineness.
    const int steps = std::clamp(static_cast<int>(std::abs(to - from) / (kPi / 24)) + 1, 2, 48);
    std::vector<Vec2> points{center};
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    Polygon(out, std::move(points), Fill::Solid(color));
}

std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Points are 36 degrees apart and alternate between the outer and inner radius, starting
        // with the outer one.
        const float angle = static_cast<float>(i) * kPi / 5;
        const float radius = i % 2 ? inner : outer;
        points.push_back({center.x + std::sin(angle) * radius, center.y - std::cos(angle) * radius});
    }
    return points;
}

}  // namespace Gravlo::Render::Shapes
