#pragma once

#include <string_view>

#include "engine/AnimationClip.h"

namespace Engine {

class Animator;

// The standard in and out of a popup: it pops in when its node is shown, and on the trigger "hide"
// shrinks and fades out, ending with the event the popup listens to for hiding itself.
namespace PopupAnimation {

inline constexpr std::string_view kShowState = "Show";
inline constexpr std::string_view kHideState = "Hide";
inline constexpr std::string_view kHideTrigger = "hide";
inline constexpr std::string_view kHiddenEvent = "Handle_AnimationOutOver";
inline constexpr float kShowSeconds = 0.25f;
inline constexpr float kHideSeconds = 0.2f;

// Scale 0.85 → 1 with a slight overshoot and alpha 0 → 1.
AnimationClip ShowClip();
// Scale 1 → 0.9 and alpha 1 → 0, then the hidden event.
AnimationClip HideClip();

// Adds both states (Show first, so the popup pops in each time it is enabled) and the transition to
// Hide on the trigger.
void Install(Animator& animator);

}  // namespace PopupAnimation

}  // namespace Engine
