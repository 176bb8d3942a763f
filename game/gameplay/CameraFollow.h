#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace Gravlo::Gameplay {

// Moves its node towards the target on the followed axes, a fraction of the way every physics step.
class CameraFollow final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> target;
    bool followX = false;
    bool followY = false;
    bool followZ = false;
    float smoothing = 1;

    void Awake() override { myTransform = &transform(); }
    void FixedUpdate() override;

private:
    Engine::Transform* myTransform = nullptr;
};

}  // namespace Gravlo::Gameplay
