/*
 * Passes an entering collider on to the piece that GetComponentInParent finds, and drops the
 * contact when there is none.
 */
#include "game/gameplay/StageObstacleTrigger.h"

#include "engine/Node.h"
#include "game/gameplay/StageObstacleBase.h"

namespace Gravlo::Gameplay {

void StageObstacleTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (auto* piece = node().GetComponentInParent<StageObstacleBase>()) piece->HandleContact(other);
}

}  // namespace Gravlo::Gameplay
