#pragma once

#include "engine/Ref.h"
#include "game/gameplay/StageObstacleWithFx.h"

namespace Gravlo::Gameplay {

// A star on the ball's way: counted when the ball touches it, then hidden with a sparkle.
class StageStar final : public StageObstacleWithFx {
public:
    static inline Engine::StaticEvent<Engine::Collider*, StageStar&> OnBallTriggerEvent;

    void OnBallTrigerred(BallObject& ball) override;
    PieceKind kind() const override { return PieceKind::Star; }
    // A key star: the piece it opens when collected, closed again when the star is shown again. A
    // rotor stops where it is; any other piece is taken away.
    Engine::Ref<Engine::Node> opens;

    void HideWithFx() { SwitchToFx(); }
    // Switches the whole star off; the stage flow does not use it.
    void Hide() { node().SetActive(false); }

protected:
    void OnShown() override { SetOpened(false); }

private:
    void SendMessageStarCollected();
    void SetOpened(bool opened);
};

}  // namespace Gravlo::Gameplay
