#pragma once

#include "game/gameplay/StageObstacleBase.h"

namespace Gravlo::Gameplay {

// A piece whose touch by the ball means the stage is lost.
class StageObstacle final : public StageObstacleBase {
public:
    static inline Engine::StaticEvent<Engine::Collider*, StageObstacle&> OnBallTriggerEvent;

    void OnBallTrigerred(BallObject& ball) override;
    PieceKind kind() const override { return PieceKind::Hazard; }
};

}  // namespace Gravlo::Gameplay
