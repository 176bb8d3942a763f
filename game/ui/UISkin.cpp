#include "game/ui/UISkin.h"

#include "engine/Math.h"
#include "engine/Node.h"

namespace Gravlo::UI {

void UISkin::FixedUpdate() {
    Engine::Node* turned = container.get();
    if (!turned) return;
    Engine::Transform& transform = turned->transform();
    constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
    transform.SetLocalRotation(transform.localRotation() *
                               Engine::Quat::AxisAngle({0, 1, 0}, speed * kRadiansPerDegree));
}

}  // namespace Gravlo::UI
