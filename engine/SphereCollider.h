#pragma once

#include "engine/Collider.h"

namespace Engine {

// A sphere around a local centre; the radius grows with the node's largest world scale axis.
class SphereCollider final : public Collider {
public:
    Vec3 centre() const { return centre_; }
    void SetCentre(Vec3 centre) {
        centre_ = centre;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

    Shape WorldShape() const override;

private:
    Vec3 centre_;
    float radius_ = 0.5f;
};

}  // namespace Engine
