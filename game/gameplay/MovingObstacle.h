#pragma once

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

    void OnBallTrigerred(BallObject& ball) override;
    PieceKind kind() const override { return PieceKind::Hazard; }
    void OnEnable() override;

private:
    Engine::Routine LifeRoutine();
    Engine::Routine MoveRoutine(const Engine::Transform& from, const Engine::Transform& to);
};

}  // namespace Gravlo::Gameplay
