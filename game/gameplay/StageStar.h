#pragma once

#include "game/gameplay/StageObstacleWithFx.h"

namespace Gravlo::Gameplay {

// A star on the ball's way: counted when the ball touches it, then hidden with a sparkle.
class StageStar final : public StageObstacleWithFx {
public:
    static inline Engine::StaticEvent<Engine::Collider*, StageStar&> OnBallTriggerEvent;

    void OnBallTrigerred(BallObject& ball) override;
    PieceKind kind() const override { return PieceKind::Star; }
    void HideWithFx() { SwitchToFx(); }
    // Switches the whole star off; the stage flow does not use it.
    void Hide() { node().SetActive(false); }

private:
    void SendMessageStarCollected();
};

}  // namespace Gravlo::Gameplay
