/*
 * Puts off hiding until an animation ends: Hide only sets the trigger, and the hidden event
 * connected in Awake later leads to HideInstantly. A subclass overriding Awake must call this one,
 * or Hide would play the animation and leave the element shown.
 */
#include "framework/ui/UIElementAnim.h"

#include "engine/PopupAnimation.h"

namespace Orvex::UI {

void UIElementAnim::Awake() {
    if (animator)
        animationOutOver_ = animator->OnAnimationEvent(Engine::PopupAnimation::kHiddenEvent)
                                .Connect(this, &UIElementAnim::Handle_AnimationOutOver);
}

void UIElementAnim::Hide() {
    if (!isActive()) return;
    if (animator)
        animator->SetTrigger(triggerHide);
    else
        HideInstantly();
}

void UIElementAnim::Handle_AnimationOutOver() {
    // The call is virtual, so a popup runs its own closing steps here.
    HideInstantly();
}

void UIElementAnim::SetBoolTrue(std::string_view id) {
    SetBoolTrue(Engine::Animator::StringToHash(id));
}
void UIElementAnim::SetBoolTrue(std::int32_t id) {
    if (animator) animator->SetBool(id, true);
}
void UIElementAnim::SetBoolFalse(std::string_view id) {
    SetBoolFalse(Engine::Animator::StringToHash(id));
}
void UIElementAnim::SetBoolFalse(std::int32_t id) {
    if (animator) animator->SetBool(id, false);
}

}  // namespace Orvex::UI
