#pragma once

#include "engine/Component.h"

namespace Gravlo::Gameplay {

// Turns its node in the stage's plane at a steady rate, carrying the pieces placed on it.
class Rotator final : public Engine::Component {
public:
    float degreesPerSecond = 0;  // positive turns counter-clockwise

    void Update() override;
};

}  // namespace Gravlo::Gameplay
