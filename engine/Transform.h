#pragma once

#include "engine/Math.h"

namespace Engine {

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
        HierarchyChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation) {
        localRotation_ = rotation;
        HierarchyChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) {
        localScale_ = scale;
        HierarchyChanged();
    }

    Pose worldPose() const;
    // Any transform moved or any node re-parented: every remembered world pose is stale.
    static void HierarchyChanged() { ++changes_; }

    Vec3 position() const { return worldPose().position; }
    void SetPosition(Vec3 world);
    Quat rotation() const { return worldPose().rotation; }
    void SetRotation(Quat world);
    Vec3 lossyScale() const { return worldPose().scale; }

    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    void SetForward(Vec3 direction) { SetRotation(Quat::LookRotation(direction, up())); }

    Vec3 TransformPoint(Vec3 local) const { return worldPose().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    const Transform* parent() const;

    Node& node_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    // The world pose as of the change count `poseAt_`: between changes (a physics step measuring
    // every collider, say) each node's pose is worked out once, not once per descendant.
    static inline unsigned long long changes_ = 0;
    mutable unsigned long long poseAt_ = ~0ull;
    mutable Pose pose_;
};

}  // namespace Engine
