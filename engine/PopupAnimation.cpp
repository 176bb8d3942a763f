#include "engine/PopupAnimation.h"

#include <string>

#include "engine/Animator.h"

namespace Engine::PopupAnimation {

AnimationClip ShowClip() {
    return AnimationClip(std::string(kShowState))
        .Scale(0.85f, 1.0f, kShowSeconds, Ease::OutBack)
        .Alpha(0.0f, 1.0f, kShowSeconds, Ease::OutQuad);
}

AnimationClip HideClip() {
    return AnimationClip(std::string(kHideState))
        .Scale(1.0f, 0.9f, kHideSeconds, Ease::InQuad)
        .Alpha(1.0f, 0.0f, kHideSeconds, Ease::InQuad)
        .Event(kHideSeconds, std::string(kHiddenEvent));
}

void Install(Animator& animator) {
    animator.AddState(std::string(kShowState), ShowClip());
    animator.AddState(std::string(kHideState), HideClip());
    animator.AddTransitionFromAnyState(kHideState, {Animator::Condition::Trigger(kHideTrigger)});
}

}  // namespace Engine::PopupAnimation
