#pragma once

#include <utility>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/gameplay/StageObstacleBase.h"

namespace Gravlo::Gameplay {

// A hazard whose pivot travels back and forth between two points, resting at each end.
class MovingObstacle final : public StageObstacleBase {
public:
    static inline Engine::StaticEvent<Engine::Collider*, MovingObstacle&> OnBallTriggerEvent;

    Engine::Transform* pivot = nullptr;  // the node that moves
    Engine::Transform* pointStart = nullptr;
    Engine::Transform* pointOver = nullptr;
    float speed = 1;     // share of the path covered per second of scaled time
    float restTime = 1;  // scaled seconds at each end
    float phase = 0;     // how far into its cycle (out, rest, back, rest) it starts, 0 <= phase < 1

    void OnBallTrigerred(BallObject& ball) override;
    PieceKind kind() const override { return PieceKind::Hazard; }
    void OnEnable() override;

private:
    Engine::Routine LifeRoutine();
    Engine::Routine MoveRoutine(const Engine::Transform& from, const Engine::Transform& to, float progress);
    // The leg of the cycle (0 out, 1 rest at the far end, 2 back, 3 rest at the start) the phase
    // falls in, and the seconds already spent in it.
    std::pair<int, float> StartingLeg() const;
};

}  // namespace Gravlo::Gameplay
