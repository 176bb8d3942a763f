/*
 * Turns one shape into triangles appended to a mesh that may already hold others. Contour gives
 * the outline's points with positive area, clockwise on a y-down screen. If the shape has a
 * visible outline, InnerContour moves those points inwards, Band fills the ring between the two
 * contours, and Fill covers the inside; otherwise Fill covers the whole contour. Two rules hold
 * this together: the inner contour has as many points as the outer, in the same order, and Inset
 * relies on the positive orientation to know which side is inside.
 */
#include "platform/sdl/Tessellate.h"

#include <algorithm>
#include <cmath>

namespace Platform::Sdl {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::Render::Rect;
using Engine::Render::ShapeCommand;
using Engine::Render::ShapeKind;

// Positive when b lies clockwise of a on a y-down screen: (1, 0) and (0, 1) give 1.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Shoelace formula; the modulo closes the outline. The unit square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and gives 1, and the reverse order gives -1.
float SignedArea(const std::vector<Vec2>& points) {
    float twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        twice += Cross(points[i], points[(i + 1) % points.size()]);
    return twice * 0.5f;
}

// Enough segments that a curve looks round at any window size without wasting triangles.
int ArcSegments(float radius, int minimum, int maximum) {
    // With a corner's limits of 2 and 16, a radius of 30 gives 10 segments, 3 is raised to 2 and
    // 60 is cut to 16.
    return std::clamp(static_cast<int>(radius / 3.0f), minimum, maximum);
}

// Adds a quarter turn with both ends included, so segments + 1 points.
void AppendArc(std::vector<Vec2>& points, Vec2 center, float rx, float ry, float fromRadians, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float angle = fromRadians + static_cast<float>(i) / segments * Engine::kPi * 0.5f;
        points.push_back({center.x + std::cos(angle) * rx, center.y + std::sin(angle) * ry});
    }
}

std::vector<Vec2> RoundedRectContour(const Rect& r, float radius, int segments) {
    // The corners may not overlap: a 100 by 40 rectangle with a radius of 30 gets 20, and its
    // short sides become half circles. A radius of 0 keeps the point count, with the points of a
    // corner coinciding.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    constexpr float kQuarter = Engine::kPi * 0.5f;
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(segments + 1) * 4);
    // Angles grow clockwise on a y-down screen: top-left corner starts pointing left.
    AppendArc(points, {r.x + radius, r.y + radius}, radius, radius, 2 * kQuarter, segments);
    AppendArc(points, {r.xMax() - radius, r.y + radius}, radius, radius, 3 * kQuarter, segments);
    AppendArc(points, {r.xMax() - radius, r.yMax() - radius}, radius, radius, 0, segments);
    AppendArc(points, {r.x + radius, r.yMax() - radius}, radius, radius, kQuarter, segments);
    return points;
}

std::vector<Vec2> EllipseContour(const Rect& r, int segments) {
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(segments));
    const Vec2 center = r.center();
    // Stops one step short of the full turn, since the last point would repeat the first.
    for (int i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) / segments * 2 * Engine::kPi;
        points.push_back(
            {center.x + std::cos(angle) * r.width * 0.5f, center.y + std::sin(angle) * r.height * 0.5f});
    }
    return points;
}

int EllipseSegments(const Rect& r) {
    // The longer side is doubled because this is a full turn, not a quarter: 100 wide gives 200 /
    // 3, so 66 segments.
    return ArcSegments(std::max(r.width, r.height) * 2.0f, 16, 96);
}
int CornerSegments(float radius) {
    return ArcSegments(radius, 2, 16);
}

// Stops at the middle instead of turning inside out: a width of 10 shrunk by 8 moves 5 from each
// side and ends at 0.
Rect Shrink(const Rect& r, float by) {
    const float dx = std::min(by, r.width * 0.5f), dy = std::min(by, r.height * 0.5f);
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// Moves every vertex of a positively oriented polygon inwards by `by` along its corner's miter,
// capped so sharp points (a star's tips) do not shoot across the shape.
std::vector<Vec2> Inset(const std::vector<Vec2>& points, float by) {
    std::vector<Vec2> inner(points.size());
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 prev = points[(i + n - 1) % n], here = points[i], next = points[(i + 1) % n];
        auto inward = [](Vec2 from, Vec2 to) {
            const Vec2 d = to - from;
            const float length = Length(d);
            // The edge direction turned a quarter towards the inside: a top edge running right,
            // (1, 0), gives (0, 1), which is down. Coinciding points have no direction and give
            // zero.
            return length > 1e-6f ? Vec2{-d.y / length, d.x / length} : Vec2{};
        };
        const Vec2 n0 = inward(prev, here), n1 = inward(here, next);
        Vec2 miter = n0 + n1;
        const float miterLength = Length(miter);
        // The two normals cancel where the outline doubles back on itself, so there is no miter to
        // normalise; the first edge's normal is used.
        if (miterLength < 1e-6f) {
            inner[i] = here + n0 * by;
            continue;
        }
        miter = miter * (1.0f / miterLength);
        // Dividing by this cosine keeps the distance to both edges: at a right angle it is 0.707,
        // so an inset of 2 moves the corner 2.83 along the diagonal. The floor of 0.33 limits the
        // move to about three times the inset.
        const float cosHalf = std::max(miter.x * n0.x + miter.y * n0.y, 0.33f);
        inner[i] = here + miter * (by / cosHalf);
    }
    return inner;
}

// Band reads both contours by the same index, so each case must return as many points as the outer
// contour has, in matching order.
std::vector<Vec2> InnerContour(const ShapeCommand& shape, const std::vector<Vec2>& outer) {
    const float t = shape.outlineThickness;
    switch (shape.kind) {
        case ShapeKind::Rect: {
            ShapeCommand inner = shape;
            inner.bounds = Shrink(shape.bounds, t);
            return Contour(inner);
        }
        case ShapeKind::RoundedRect:
            // Same segment count as the outer contour, so the band pairs its points one to one.
            return RoundedRectContour(Shrink(shape.bounds, t), std::max(0.0f, shape.cornerRadius - t),
                                      CornerSegments(shape.cornerRadius));
        case ShapeKind::Ellipse:
            // The segment count comes from the full bounds; the shrunken ones could give fewer
            // points than the outer contour.
            return EllipseContour(Shrink(shape.bounds, t), EllipseSegments(shape.bounds));
        case ShapeKind::Polygon:
            // Starts from the outer contour rather than the shape's own points, because Contour
            // may have reversed them.
            return Inset(outer, t);
    }
    return outer;
}

// Appends one shape's vertices and triangles to the mesh. It holds only references, so the shape
// and the mesh must outlive it.
class Painter {
public:
    Painter(const ShapeCommand& shape, Mesh& mesh) : shape_(shape), mesh_(mesh) {}

    int Vertex(Vec2 position, Color color) {
        mesh_.vertices.push_back({position, color});
        return static_cast<int>(mesh_.vertices.size() - 1);
    }

    // The gradient spans the full bounds even when only the inside of an outline is filled. With a
    // top of 10 and a height of 40, y = 20 is a quarter of the way down. Points outside the bounds
    // take the nearer end's colour, and a flat shape takes the top one.
    Color FillAt(float y) const {
        const Rect& b = shape_.bounds;
        const float t = b.height > 0 ? std::clamp((y - b.y) / b.height, 0.0f, 1.0f) : 0.0f;
        return Color::Lerp(shape_.fill.top, shape_.fill.bottom, t);
    }

    void Fill(const std::vector<Vec2>& contour, bool convex) {
        if (contour.size() < 3) return;
        // Taken before the vertices are added: the triangles count from 0 within the contour and
        // are shifted to its place in the mesh.
        const int base = static_cast<int>(mesh_.vertices.size());
        for (const Vec2& point : contour) Vertex(point, FillAt(point.y));
        const std::vector<int> triangles = convex ? Fan(contour.size()) : Triangulate(contour);
        for (int index : triangles) mesh_.indices.push_back(base + index);
    }

    void Band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color) {
        const std::size_t n = outer.size();
        const int base = static_cast<int>(mesh_.vertices.size());
        // Outer and inner points alternate, so pair i sits at base + 2i and base + 2i + 1.
        for (std::size_t i = 0; i < n; ++i) {
            Vertex(outer[i], color);
            Vertex(inner[i], color);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const int o0 = base + static_cast<int>(2 * i), i0 = o0 + 1;
            // The last pair joins back to the first: with 4 points and a base of 0, i = 3 gives
            // the triangles 6, 0, 1 and 6, 1, 7.
            const int o1 = base + static_cast<int>(2 * ((i + 1) % n)), i1 = o1 + 1;
            mesh_.indices.insert(mesh_.indices.end(), {o0, o1, i1, o0, i1, i0});
        }
    }

private:
    // Four points give 0, 1, 2 and 0, 2, 3. This covers the shape correctly only if it is convex.
    static std::vector<int> Fan(std::size_t count) {
        std::vector<int> indices;
        for (std::size_t i = 1; i + 1 < count; ++i)
            indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        return indices;
    }

    const ShapeCommand& shape_;
    Mesh& mesh_;
};

}  // namespace

std::vector<Vec2> Contour(const ShapeCommand& shape) {
    const Rect& r = shape.bounds;
    switch (shape.kind) {
        case ShapeKind::Rect:
            return {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        case ShapeKind::RoundedRect:
            return RoundedRectContour(r, shape.cornerRadius, CornerSegments(shape.cornerRadius));
        case ShapeKind::Ellipse:
            return EllipseContour(r, EllipseSegments(r));
        case ShapeKind::Polygon: {
            std::vector<Vec2> points = shape.points;
            // Polygons arrive in either direction; the other kinds are generated with positive
            // area.
            if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
            return points;
        }
    }
    return {};
}

// Ear clipping: repeatedly cuts off a corner whose triangle holds no other corner, so n points
// give n - 2 triangles, as indices into the input. Handles concave outlines such as stars.
std::vector<int> Triangulate(const std::vector<Vec2>& input) {
    std::vector<int> result;
    if (input.size() < 3) return result;
    std::vector<int> remaining(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) remaining[i] = static_cast<int>(i);
    // Flips the signs of the tests below, so that either direction of the outline works.
    const float orientation = SignedArea(input) < 0 ? -1.0f : 1.0f;

    auto isEar = [&](std::size_t at) {
        const std::size_t n = remaining.size();
        const Vec2 a = input[remaining[(at + n - 1) % n]], b = input[remaining[at]],
                   c = input[remaining[(at + 1) % n]];
        // Zero counts too: a corner on a straight line would give a triangle without area.
        if (Cross(b - a, c - b) * orientation <= 0) return false;  // reflex corner
        for (std::size_t k = 0; k < n; ++k) {
            if (k == at || k == (at + 1) % n || k == (at + n - 1) % n) continue;
            const Vec2 p = input[remaining[k]];
            const float d1 = Cross(b - a, p - a) * orientation, d2 = Cross(c - b, p - b) * orientation,
                        d3 = Cross(a - c, p - c) * orientation;
            // The same sign on all three sides means inside; a point exactly on a side also blocks
            // the ear.
            if (d1 >= 0 && d2 >= 0 && d3 >= 0) return false;  // another corner inside the ear
        }
        return true;
    };

    while (remaining.size() > 3) {
        const std::size_t n = remaining.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i)
            if (isEar(i)) ear = i;
        if (ear == n) ear = 0;  // a degenerate outline: clip anyway rather than loop forever
        result.insert(result.end(), {remaining[(ear + n - 1) % n], remaining[ear], remaining[(ear + 1) % n]});
        // The cut corner's neighbours become adjacent, which can turn a blocked corner into an
        // ear, so the search starts over.
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    result.insert(result.end(), remaining.begin(), remaining.end());
    return result;
}

void Tessellate(const ShapeCommand& shape, Mesh& mesh) {
    // A polygon's form comes from its points, so empty bounds do not rule it out.
    if (shape.bounds.empty() && shape.kind != ShapeKind::Polygon) return;
    const std::vector<Vec2> outer = Contour(shape);
    if (outer.size() < 3) return;
    Painter painter(shape, mesh);
    const bool convex = shape.kind != ShapeKind::Polygon;
    // A fully transparent outline counts as none, and the fill then reaches the outer edge.
    const bool outlined = shape.outlineThickness > 0 && shape.outlineColor.a > 0;
    if (!outlined) {
        painter.Fill(outer, convex);
        return;
    }
    const std::vector<Vec2> inner = InnerContour(shape, outer);
    painter.Band(outer, inner, shape.outlineColor);
    // The fill stops where the band begins, so a translucent outline does not blend with the fill
    // beneath it.
    painter.Fill(inner, convex);
}

}  // namespace Platform::Sdl
