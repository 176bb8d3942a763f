#pragma once

#include "engine/Collider.h"

namespace Engine {

// A box around a local centre, turned with the node's world rotation and stretched by its world scale.
class BoxCollider final : public Collider {
public:
    Vec3 centre() const { return centre_; }
    void SetCentre(Vec3 centre) {
        centre_ = centre;
        ShapeChanged();
    }
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size) {
        size_ = size;
        ShapeChanged();
    }

    Shape WorldShape() const override;

private:
    Vec3 centre_;
    Vec3 size_{1, 1, 1};
};

}  // namespace Engine
