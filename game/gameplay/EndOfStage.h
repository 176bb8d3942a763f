#pragma once

#include "game/gameplay/StageObstacleBase.h"

namespace Gravlo::Gameplay {

// A piece whose touch by the ball means the stage is won.
class EndOfStage final : public StageObstacleBase {
public:
    static inline Engine::StaticEvent<Engine::Collider*, EndOfStage&> OnBallTriggerEvent;

    void OnBallTrigerred(BallObject& ball) override;
    PieceKind kind() const override { return PieceKind::End; }
};

}  // namespace Gravlo::Gameplay
