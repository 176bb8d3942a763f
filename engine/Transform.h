#pragma once

#include "engine/Math.h"

namespace Engine {

class Node;

// Position, rotation and scale of a node relative to its parent, with world-space views.
class Transform {
public:
    explicit Transform(Node& node) : node_(node) {}

    Node& node() const { return node_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation) { localRotation_ = rotation; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 lossyScale() const;

    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    void SetForward(Vec3 direction) { SetRotation(Quat::LookRotation(direction, up())); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    const Transform* parent() const;

    Node& node_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace Engine
