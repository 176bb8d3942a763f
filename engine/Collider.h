#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// A volume the overlap pass tests after every physics step. While active and enabled it takes part;
// pairs of which at least one is a trigger report OnTriggerEnter to the components of both nodes.
class Collider : public Component {
public:
    // The collider in world space for this step: a sphere, or a box along three unit axes.
    struct Shape {
        enum class Kind { Sphere, Box };
        Kind kind = Kind::Sphere;
        Vec3 centre;
        float radius = 0;  // sphere
        Vec3 halfExtents;  // box, along axes[0..2]
        Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    };

    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) {
        isTrigger_ = trigger;
        ShapeChanged();
    }

    virtual Shape WorldShape() const = 0;

    // Registration with the overlap pass follows the component's active-and-enabled state.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // The overlap pass measures a collider again only when it moved or its shape changed: every
    // setter of the shape calls this.
    void ShapeChanged();

private:
    friend class Physics;

    static constexpr std::uint32_t kNoBody = ~0u;

    bool isTrigger_ = false;
    std::uint64_t contactId_ = 0;     // fresh on every registration, 0 while not registered
    std::uint32_t body_ = kNoBody;    // the overlap pass's record of it while registered
    Collider* nextOnNode_ = nullptr;  // the node's next registered collider
};

}  // namespace Engine
