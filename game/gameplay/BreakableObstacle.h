#pragma once

#include "game/gameplay/StageObstacleWithFx.h"

namespace Gravlo::Gameplay {

// Shatters when the ball touches it and lets the ball through; the stage goes on.
class BreakableObstacle final : public StageObstacleWithFx {
public:
    void OnBallTrigerred(BallObject& ball) override;
    PieceKind kind() const override { return PieceKind::Breakable; }
    // Vibrates (when vibration is on), then shows the shards instead of the model.
    void DeactivateWithFx();

private:
    void SendMessageObstacleBreaked();
};

}  // namespace Gravlo::Gameplay
