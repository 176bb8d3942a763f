#pragma once

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace Gravlo::Gameplay {

class BallObject;

// Base of every stage piece that reacts to the ball. Its trigger volumes report contacts through
// StageObstacleTrigger; only the ball's contacts reach the piece's kind.
class StageObstacleBase : public Engine::Component {
public:
    static inline Engine::Event<Engine::Collider*, StageObstacleBase&> OnBallTriggerEvent;

    // A collider entered one of this piece's trigger volumes.
    void HandleContact(Engine::Collider& entering);

    virtual void OnBallTrigerred(BallObject& /*ball*/) {}
};

}  // namespace Gravlo::Gameplay
