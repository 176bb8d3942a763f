#pragma once

#include "engine/Node.h"
#include "game/gameplay/StageObstacleBase.h"

namespace Gravlo::Gameplay {

// A piece that the ball takes away rather than dies on (a star, a breakable): it swaps its model
// and trigger volume for an effect, and can be shown again for the next attempt.
class StageObstacleWithFx : public StageObstacleBase {
public:
    Engine::Node* colliderContainer = nullptr;  // holds the trigger volume
    Engine::Node* fxContainer = nullptr;        // the break or collect effect
    Engine::Node* modelContainer = nullptr;     // the visible model

    // Pieces start visible with their effect hidden.
    void Awake() override { fxContainer->SetActive(false); }

    void Show();

protected:
    void SwitchToFx();
    // After Show: what the piece undoes for the next attempt.
    virtual void OnShown() {}
};

}  // namespace Gravlo::Gameplay
