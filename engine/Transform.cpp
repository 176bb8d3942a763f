/*
 * Keeps world poses as a cache over the local values. A change marks the subtree stale, and the
 * next read climbs to the nearest remembered pose and works out those below it.
 */
#include "engine/Transform.h"

#include "engine/Node.h"
#include "engine/Physics.h"

namespace Engine {

const Transform* Transform::parent() const {
    return node_.parent() ? &node_.parent()->transform() : nullptr;
}

Transform::Pose Transform::WorkOutPose() const {
    const Transform* p = parent();
    if (!p) {
        pose_ = {localPosition_, localRotation_, localScale_};
    } else {
        // Asking the parent first refreshes it too, which keeps the rule that a fresh node never
        // sits under a stale one.
        const Pose above = p->worldPose();
        pose_ = {above.TransformPoint(localPosition_), above.rotation * localRotation_,
                 above.scale * localScale_};
    }
    stale_ = false;
    return pose_;
}

void Transform::PoseChanged() {
    if (stale_) return;
    stale_ = true;
    if (colliders_) Physics::Moved(*this);
    for (std::size_t i = 0; i < node_.childCount(); ++i) node_.child(i).transform().PoseChanged();
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Pose pose = worldPose();
    const Vec3 scale = pose.scale;
    // Undoes TransformPoint in reverse order: with position 10, no rotation and scale 2, world 14
    // becomes 4, then 2. An axis scaled to zero gives 0 instead of a division by zero.
    const Vec3 rotated = pose.rotation.Inverse() * (world - pose.position);
    return {scale.x != 0 ? rotated.x / scale.x : 0, scale.y != 0 ? rotated.y / scale.y : 0,
            scale.z != 0 ? rotated.z / scale.z : 0};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

}  // namespace Engine
