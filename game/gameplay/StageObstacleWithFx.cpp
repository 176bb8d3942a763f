/*
 * Swaps a piece between its model with collider and its effect by toggling three container nodes,
 * which must all be set.
 */
#include "game/gameplay/StageObstacleWithFx.h"

namespace Gravlo::Gameplay {

void StageObstacleWithFx::Show() {
    fxContainer->SetActive(false);
    modelContainer->SetActive(true);
    colliderContainer->SetActive(true);
    OnShown();
}

void StageObstacleWithFx::SwitchToFx() {
    fxContainer->SetActive(true);
    modelContainer->SetActive(false);
    colliderContainer->SetActive(false);
}

}  // namespace Gravlo::Gameplay
