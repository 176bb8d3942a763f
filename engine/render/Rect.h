#pragma once

#include <algorithm>
#include <vector>

#include "engine/Math.h"

namespace Engine::Render {

// An axis-aligned rectangle in reference pixels: (x, y) is the top-left corner, y grows downwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool empty() const { return width <= 0 || height <= 0; }

    // Half-open, so two rects that share an edge never both contain a point on it.
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }

    // The smallest rect holding every point; empty for none.
    static Rect Around(const std::vector<Vec2>& points) {
        if (points.empty()) return {};
        float left = points.front().x, right = left, top = points.front().y, bottom = top;
        for (const Vec2& p : points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        return {left, top, right - left, bottom - top};
    }

    // The overlap; an empty rect (zero size) when they do not meet.
    Rect Intersect(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        const float right = std::min(xMax(), other.xMax());
        const float bottom = std::min(yMax(), other.yMax());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine::Render
