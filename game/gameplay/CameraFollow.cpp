/*
 * Eases a node towards its target on the chosen axes; without a target it stays put.
 */
#include "game/gameplay/CameraFollow.h"

#include "engine/Time.h"

namespace Gravlo::Gameplay {

void CameraFollow::FixedUpdate() {
    if (!target) return;
    const Engine::Vec3 position = myTransform->position();
    const Engine::Vec3 aim = target->transform().position();
    // An axis that is not followed takes the node's own coordinate as its goal, so the Lerp leaves
    // it unchanged.
    const Engine::Vec3 goal{followX ? aim.x : position.x, followY ? aim.y : position.y,
                            followZ ? aim.z : position.z};
    const float fraction = Engine::Clamp01(Engine::Time::fixedDeltaTime() * smoothing);
    myTransform->SetPosition(Engine::Vec3::Lerp(position, goal, fraction));
}

}  // namespace Gravlo::Gameplay
