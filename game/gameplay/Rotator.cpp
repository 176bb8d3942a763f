/*
 * Adds a small roll to the local rotation each frame, scaled by frame time: 90 degrees per second
 * over 0.1 s gives 9 degrees.
 */
#include "game/gameplay/Rotator.h"

#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Gravlo::Gameplay {

void Rotator::Update() {
    Engine::Transform& turned = transform();
    turned.SetLocalRotation(turned.localRotation() *
                            Engine::Quat::RollDegrees(degreesPerSecond * Engine::Time::deltaTime()));
}

}  // namespace Gravlo::Gameplay
