/*
 * Builds the clips of a popup's entrance and exit and installs them as two animator states: the
 * trigger leads from any state into the exit, whose clip ends by raising the hidden event.
 */
#include "engine/PopupAnimation.h"

#include <string>

#include "engine/Animator.h"

namespace Engine::PopupAnimation {

AnimationClip ShowClip(const std::string& panel) {
    AnimationClip clip{std::string(kShowState)};
    // A popup shown again after fading out starts whole.
    if (!panel.empty()) clip.Alpha(1.0f, 1.0f, 0).Of(panel);
    return clip.Scale(0.85f, 1.0f, kShowSeconds, Ease::OutBack)
        .Alpha(0.0f, 1.0f, kShowSeconds, Ease::OutQuad);
}

AnimationClip HideClip(const std::string& panel) {
    AnimationClip clip{std::string(kHideState)};
    clip.Alpha(1.0f, 0.0f, kHideSeconds, Ease::InQuad);
    // The fade is added before Of and the scale after it, so the popup fades whole while only its
    // panel shrinks.
    return clip.Of(panel)
        .Scale(1.0f, 0.9f, kHideSeconds, Ease::InQuad)
        .Event(kHideSeconds, std::string(kHiddenEvent));
}

void Install(Animator& animator, const std::string& panel) {
    animator.AddState(std::string(kShowState), ShowClip(panel));
    animator.AddState(std::string(kHideState), HideClip(panel));
    animator.AddTransitionFromAnyState(kHideState, {Animator::Condition::Trigger(kHideTrigger)});
}

}  // namespace Engine::PopupAnimation
