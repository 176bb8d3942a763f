/*
 * Places the sphere in world space from its node's pose.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace Engine {

Collider::Shape SphereCollider::WorldShape() const {
    const Transform::Pose pose = transform().worldPose();
    const Vec3 scale = pose.scale;
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    shape.centre = pose.TransformPoint(centre_);
    // Scale (1, -3, 2) with radius 0.5 gives 1.5; the absolute value makes mirrored axes count.
    shape.radius = radius_ * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return shape;
}

}  // namespace Engine
