/*
 * Runs the pivot through a four-leg cycle of out, rest, back and rest. StartingLeg turns the phase
 * into a leg and the seconds spent in it; OnEnable uses that to place the pivot at once, and
 * LifeRoutine uses the same result to carry on from there.
 */
#include "game/gameplay/MovingObstacle.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/gameplay/BallObject.h"

namespace Gravlo::Gameplay {

void MovingObstacle::OnBallTrigerred(BallObject& ball) {
    OnBallTriggerEvent.Raise(ball.ballCollider.get(), *this);
}

void MovingObstacle::OnEnable() {
    const auto [leg, into] = StartingLeg();
    const Engine::Vec3 start = pointStart->position(), over = pointOver->position();
    // Seconds into a moving leg become a share of the path, since speed is path shares per second.
    const float share = into * speed;
    pivot->SetPosition(leg == 0   ? Engine::Vec3::Lerp(start, over, share)
                       : leg == 1 ? over
                       : leg == 2 ? Engine::Vec3::Lerp(over, start, share)
                                  : start);
    StartRoutine(LifeRoutine());
}

std::pair<int, float> MovingObstacle::StartingLeg() const {
    // A moving leg lasts 1 / speed seconds, so speed must be above 0.
    const float legs[4] = {1 / speed, restTime, 1 / speed, restTime};
    // With speed 0.5, rest 1 and phase 0.75, the legs last 2, 1, 2 and 1 s and the start is 4.5 s
    // in: leg 2 with 1.5 s spent, three quarters of the way back.
    float into = phase * (legs[0] + legs[1] + legs[2] + legs[3]);
    for (int leg = 0; leg < 4; ++leg) {
        if (into < legs[leg]) return {leg, into};
        into -= legs[leg];
    }
    // Reached when the time is not below the last leg's end, such as for a phase of 1; the cycle
    // then starts from its beginning.
    return {0, 0};
}

// Out of step: the first leg is joined part way, then the cycle runs as from the start.
Engine::Routine MovingObstacle::LifeRoutine() {
    auto [leg, into] = StartingLeg();
    for (;; leg = (leg + 1) % 4, into = 0) {
        if (leg == 0) co_await StartRoutine(MoveRoutine(*pointStart, *pointOver, into * speed));
        if (leg == 1) co_await Engine::WaitSeconds{restTime - into};
        if (leg == 2) co_await StartRoutine(MoveRoutine(*pointOver, *pointStart, into * speed));
        if (leg == 3) co_await Engine::WaitSeconds{restTime - into};
    }
}

Engine::Routine MovingObstacle::MoveRoutine(const Engine::Transform& from, const Engine::Transform& to,
                                            float progress) {
    while (progress < 1) {
        // The cap makes the last step land exactly on the end point.
        progress = std::min(progress + Engine::Time::deltaTime() * speed, 1.0f);
        // The ends are read every frame, so points that move themselves are followed.
        pivot->SetPosition(Engine::Vec3::Lerp(from.position(), to.position(), progress));
        co_await Engine::NextFrame{};
    }
}

}  // namespace Gravlo::Gameplay
