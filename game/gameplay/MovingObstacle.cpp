#include "game/gameplay/MovingObstacle.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/gameplay/BallObject.h"

namespace Gravlo::Gameplay {

void MovingObstacle::OnBallTrigerred(BallObject& ball) {
    OnBallTriggerEvent.Raise(ball.ballCollider.get(), *this);
}

void MovingObstacle::OnEnable() {
    pivot->SetPosition(pointStart->position());
    StartRoutine(LifeRoutine());
}

Engine::Routine MovingObstacle::LifeRoutine() {
    for (;;) {
        co_await StartRoutine(MoveRoutine(*pointStart, *pointOver));
        co_await Engine::WaitSeconds{restTime};
        co_await StartRoutine(MoveRoutine(*pointOver, *pointStart));
        co_await Engine::WaitSeconds{restTime};
    }
}

Engine::Routine MovingObstacle::MoveRoutine(const Engine::Transform& from, const Engine::Transform& to) {
    float progress = 0;
    while (progress < 1) {
        progress = std::min(progress + Engine::Time::deltaTime() * speed, 1.0f);
        // The ends are read every frame, so points that move themselves are followed.
        pivot->SetPosition(Engine::Vec3::Lerp(from.position(), to.position(), progress));
        co_await Engine::NextFrame{};
    }
}

}  // namespace Gravlo::Gameplay
