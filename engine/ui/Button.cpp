/*
 * A press saves and shrinks the node's scale, a release starts an eased return that Update
 * advances, and RestoreScale ends it.
 */
#include "engine/ui/Button.h"

#include "engine/Easing.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace Engine::UI {

void Button::OnPressedChanged(bool pressed) {
    Transform& node = transform();
    if (pressed) {
        // A press during the release keeps the original resting scale.
        if (!scaled_) restScale_ = node.localScale();
        scaled_ = true;
        releasing_ = false;
        node.SetLocalScale(restScale_ * pressedScale);
    } else if (scaled_) {
        releasing_ = true;
        releaseElapsed_ = 0;
        // Starts from the current scale, so the return begins without a jump.
        releaseFrom_ = node.localScale();
    }
}

void Button::Update() {
    if (!releasing_) return;
    releaseElapsed_ += Time::unscaledDeltaTime();
    // 0.05 s of 0.1 gives t 0.5; a zero releaseSeconds skips the division and finishes at once.
    const float t = releaseSeconds > 0 ? Clamp01(releaseElapsed_ / releaseSeconds) : 1.0f;
    if (t >= 1) {
        RestoreScale();
        return;
    }
    transform().SetLocalScale(Vec3::Lerp(releaseFrom_, restScale_, ApplyEase(Ease::OutQuad, t)));
}

void Button::OnDisable() {
    Selectable::OnDisable();
    RestoreScale();
}

void Button::RestoreScale() {
    // Unless scaled_ is set, restScale_ is not current and would overwrite the node's own scale.
    if (scaled_) transform().SetLocalScale(restScale_);
    scaled_ = false;
    releasing_ = false;
}

}  // namespace Engine::UI
