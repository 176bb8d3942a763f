#pragma once

#include "engine/Math.h"

namespace Engine {

class Collider;
class Node;

// Position, rotation and scale of a node relative to its parent, with world-space views.
class Transform {
public:
    // Where a node is in the world, all three parts found in one walk up its parents.
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Vec3 TransformPoint(Vec3 local) const { return position + rotation * (local * scale); }
    };

    explicit Transform(Node& node) : node_(node) {}

    Node& node() const { return node_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) {
        localPosition_ = position;
        PoseChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation) {
        localRotation_ = rotation;
        PoseChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) {
        localScale_ = scale;
        PoseChanged();
    }

    // Worked out once after this node or one above it changed, then remembered.
    Pose worldPose() const { return stale_ ? WorkOutPose() : pose_; }

    Vec3 position() const { return worldPose().position; }
    void SetPosition(Vec3 world);
    Quat rotation() const { return worldPose().rotation; }
    void SetRotation(Quat world);

    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    void SetForward(Vec3 direction) { SetRotation(Quat::LookRotation(direction, up())); }

    Vec3 TransformPoint(Vec3 local) const { return worldPose().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    friend class Node;     // re-parenting moves a whole subtree
    friend class Physics;  // lists the colliders it measures on this node

    const Transform* parent() const;
    Pose WorkOutPose() const;
    // This node and everything below it moved: their remembered poses are stale, and their colliders
    // go back to the overlap pass to be measured again. Nothing outside the subtree is touched.
    void PoseChanged();

    // What a frame reads most comes first, so a remembered pose is usually one cache line away.
    Node& node_;
    // A stale node's children are stale too (a pose is only worked out after its parent's), so
    // marking a subtree stops where it meets one that is stale already.
    mutable bool stale_ = true;
    mutable Pose pose_;
    Collider* colliders_ = nullptr;  // the overlap pass's colliders on this node, linked through them
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace Engine
