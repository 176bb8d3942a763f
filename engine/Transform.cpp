#include "engine/Transform.h"

#include "engine/Node.h"

namespace Engine {

const Transform* Transform::parent() const {
    return node_.parent() ? &node_.parent()->transform() : nullptr;
}

Transform::Pose Transform::worldPose() const {
    if (poseAt_ == changes_) return pose_;
    const Transform* p = parent();
    if (!p) {
        pose_ = {localPosition_, localRotation_, localScale_};
    } else {
        const Pose above = p->worldPose();
        pose_ = {above.TransformPoint(localPosition_), above.rotation * localRotation_,
                 above.scale * localScale_};
    }
    poseAt_ = changes_;
    return pose_;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Pose pose = worldPose();
    const Vec3 scale = pose.scale;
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
