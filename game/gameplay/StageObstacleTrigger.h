#pragma once

#include "engine/Component.h"

namespace Gravlo::Gameplay {

// Sits beside a piece's trigger collider, which may live on a child node of the piece (a collider
// container that is switched off, a moving pivot), and hands its contacts to the nearest piece above.
class StageObstacleTrigger final : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Gravlo::Gameplay
