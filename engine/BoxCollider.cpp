/*
 * Builds the world-space box from the node's pose.
 */
#include "engine/BoxCollider.h"

#include <cmath>

#include "engine/Transform.h"

namespace Engine {

Collider::Shape BoxCollider::WorldShape() const {
    const Transform::Pose pose = transform().worldPose();
    const Vec3 scale = pose.scale;
    const Quat rotation = pose.rotation;
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.centre = pose.TransformPoint(centre_);
    // The absolute value keeps a mirrored node's extents positive: size 2 at scale -3 gives 6 *
    // 0.5 = 3.
    shape.halfExtents = {std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f,
                         std::abs(size_.z * scale.z) * 0.5f};
    // Scale is left out here, so the axes stay unit length.
    shape.axes[0] = rotation * Vec3{1, 0, 0};
    shape.axes[1] = rotation * Vec3{0, 1, 0};
    shape.axes[2] = rotation * Vec3{0, 0, 1};
    return shape;
}

}  // namespace Engine
