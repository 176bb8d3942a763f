#include "game/gameplay/CameraRotator.h"

#include "engine/Time.h"

namespace Gravlo::Gameplay {

void CameraRotator::FixedUpdate() {
    if (!target) return;
    const Engine::Vec3 wanted = (target->transform().position() - myTransform->position()).Normalized();
    // Standing on the target leaves no direction to turn to.
    if (wanted.Length() == 0) return;
    const float fraction = Engine::Clamp01(Engine::Time::fixedDeltaTime() * smoothing);
    const Engine::Vec3 forward = Engine::Vec3::Lerp(myTransform->forward(), wanted, fraction);
    if (forward.Length() > 1e-6f) myTransform->SetForward(forward.Normalized());
}

}  // namespace Gravlo::Gameplay
