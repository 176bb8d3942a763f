#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace Gravlo::Gameplay {

// Turns its node's forward direction towards the target, a fraction of the way every physics step.
class CameraRotator final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> target;
    float smoothing = 1;

    void Awake() override { myTransform = &transform(); }
    void FixedUpdate() override;

private:
    Engine::Transform* myTransform = nullptr;
};

}  // namespace Gravlo::Gameplay
