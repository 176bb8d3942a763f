#pragma once

#include <string>
#include <string_view>

#include "engine/AnimationClip.h"

namespace Engine {

class Animator;

// The standard in and out of a popup: it pops in when its node is shown, and on the trigger "hide"
// shrinks and fades out, ending with the event the popup listens to for hiding itself. Given the path
// of its panel, only the panel pops in and shrinks: the rest (a dim backdrop over the whole screen)
// is there at full strength from the first frame, and fades out with the panel.
namespace PopupAnimation {

inline constexpr std::string_view kShowState = "Show";
inline constexpr std::string_view kHideState = "Hide";
inline constexpr std::string_view kHideTrigger = "hide";
inline constexpr std::string_view kHiddenEvent = "Handle_AnimationOutOver";
inline constexpr float kShowSeconds = 0.25f;
inline constexpr float kHideSeconds = 0.2f;

// Scale 0.85 → 1 with a slight overshoot and alpha 0 → 1.
AnimationClip ShowClip(const std::string& panel = {});
// Scale 1 → 0.9 and alpha 1 → 0, then the hidden event.
AnimationClip HideClip(const std::string& panel = {});

// Adds both states (Show first, so the popup pops in each time it is enabled) and the transition to
// Hide on the trigger.
void Install(Animator& animator, const std::string& panel = {});

}  // namespace PopupAnimation

}  // namespace Engine
