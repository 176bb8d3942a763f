#pragma once

#include <cmath>

#include "engine/Collider.h"

namespace Engine::ShapeOverlap {

// Whether two world shapes touch or overlap.
bool Overlaps(const Collider::Shape& a, const Collider::Shape& b);

// Half the size of the axis-aligned box around the shape.
inline Vec3 HalfBounds(const Collider::Shape& shape) {
    if (shape.kind == Collider::Shape::Kind::Sphere) return {shape.radius, shape.radius, shape.radius};
    const Vec3& h = shape.halfExtents;
    const Vec3* axes = shape.axes;
    return {h.x * std::abs(axes[0].x) + h.y * std::abs(axes[1].x) + h.z * std::abs(axes[2].x),
            h.x * std::abs(axes[0].y) + h.y * std::abs(axes[1].y) + h.z * std::abs(axes[2].y),
            h.x * std::abs(axes[0].z) + h.y * std::abs(axes[1].z) + h.z * std::abs(axes[2].z)};
}

}  // namespace Engine::ShapeOverlap
