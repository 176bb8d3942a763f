/*
 * Tests two collider shapes, each a sphere or a box, for overlap, with touching counted as overlap
 * and each box's axes taken to be perpendicular unit vectors.
 */
#include "engine/ShapeOverlap.h"

#include <cmath>

namespace Engine::ShapeOverlap {

namespace {

using Shape = Collider::Shape;

// Compared with the squared length of the cross product of two unit edges, which is the squared
// sine of their angle, so edges within about 0.06 degrees count as parallel.
constexpr float kParallelEpsilon = 1e-6f;

bool SpheresOverlap(const Shape& a, const Shape& b) {
    const Vec3 offset = b.centre - a.centre;
    const float reach = a.radius + b.radius;
    // Comparing squares spares a square root: radii 1 and 2 with centres 3 apart give 9 <= 9, an
    // overlap.
    return Vec3::Dot(offset, offset) <= reach * reach;
}

bool SphereOverlapsBox(const Shape& sphere, const Shape& box) {
    const Vec3 offset = sphere.centre - box.centre;
    const float extents[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    float distanceSquared = 0;
    for (int i = 0; i < 3; ++i) {
        const float along = Vec3::Dot(offset, box.axes[i]);
        const float outside = std::abs(along) - extents[i];
        // Only the part beyond a face counts: 3 along an axis with half extent 1 adds 4, and a
        // centre inside the box adds nothing.
        if (outside > 0) distanceSquared += outside * outside;
    }
    return distanceSquared <= sphere.radius * sphere.radius;
}

float ProjectedRadius(const Shape& box, Vec3 axis) {
    // Half the length of the box's shadow on a unit axis: half extents of 1 give about 1.41 along
    // a face diagonal.
    return box.halfExtents.x * std::abs(Vec3::Dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(Vec3::Dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(Vec3::Dot(box.axes[2], axis));
}

// Separating-axis test over both boxes' face normals and their nine edge cross products.
bool BoxesOverlap(const Shape& a, const Shape& b) {
    const Vec3 offset = b.centre - a.centre;
    const auto separatedAlong = [&](Vec3 axis) {
        return std::abs(Vec3::Dot(offset, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
    };
    for (const Vec3& axis : a.axes)
        if (separatedAlong(axis)) return false;
    for (const Vec3& axis : b.axes)
        if (separatedAlong(axis)) return false;
    for (const Vec3& edgeA : a.axes) {
        for (const Vec3& edgeB : b.axes) {
            const Vec3 axis = Vec3::Cross(edgeA, edgeB);
            // Parallel edges give no new axis; the face normals above already cover that direction.
            if (Vec3::Dot(axis, axis) < kParallelEpsilon) continue;
            if (separatedAlong(axis.Normalized())) return false;
        }
    }
    // Boxes that none of these 15 directions separates must overlap.
    return true;
}

}  // namespace

bool Overlaps(const Shape& a, const Shape& b) {
    const bool aSphere = a.kind == Shape::Kind::Sphere;
    const bool bSphere = b.kind == Shape::Kind::Sphere;
    if (aSphere && bSphere) return SpheresOverlap(a, b);
    if (aSphere) return SphereOverlapsBox(a, b);
    // Swapped because the test takes the sphere first.
    if (bSphere) return SphereOverlapsBox(b, a);
    return BoxesOverlap(a, b);
}

}  // namespace Engine::ShapeOverlap
