/*
 * Draws the ball with its pattern turned by the node's own rotation.
 */
#include "game/ui/UISkinGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace Gravlo::UI {

void UISkinGraphic::Emit(Engine::Render::DrawList& out, const Placement& placement) const {
    const Engine::Quat turn = transform().localRotation();
    // A pure Y rotation stores its half angle: for 90 degrees, atan2 gives 45, which is doubled.
    const float degrees = Engine::Degrees(2.0f * std::atan2(turn.y, turn.w));
    const float radius = std::min(placement.rect.width, placement.rect.height) * 0.5f;
    look.Emit(out, placement.rect.center(), radius, degrees);
}

}  // namespace Gravlo::UI
