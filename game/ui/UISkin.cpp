/*
 * Adds a fixed turn about the Y axis at each physics step; at the default 2 degrees, a full circle
 * takes 180 steps.
 */
#include "game/ui/UISkin.h"

#include "engine/Math.h"
#include "engine/Node.h"

namespace Gravlo::UI {

void UISkin::FixedUpdate() {
    Engine::Node* turned = container.get();
    if (!turned) return;
    Engine::Transform& transform = turned->transform();
    transform.SetLocalRotation(transform.localRotation() *
                               Engine::Quat::AxisAngle({0, 1, 0}, Engine::Radians(speed)));
}

}  // namespace Gravlo::UI
