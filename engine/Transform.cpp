#include "engine/Transform.h"

#include "engine/Node.h"

namespace Engine {

const Transform* Transform::parent() const {
    return node_.parent() ? &node_.parent()->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation() * (local * lossyScale());
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 scale = lossyScale();
    const Vec3 rotated = rotation().Inverse() * (world - position());
    return {scale.x != 0 ? rotated.x / scale.x : 0, scale.y != 0 ? rotated.y / scale.y : 0,
            scale.z != 0 ? rotated.z / scale.z : 0};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    localRotation_ = p ? p->rotation().Inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

}  // namespace Engine
