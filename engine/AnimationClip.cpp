/*
 * Stores a clip as tweens and markers sorted by time, and works out a property's value at a given
 * moment. The chained builder calls go through Add, which stamps each tween with the path last
 * given to Of, so Of must come before the tweens it is meant for. Sample and the length both rely
 * on what Add and Event maintain.
 */
#include "engine/AnimationClip.h"

#include <algorithm>

namespace Engine {

Vec3 AnimationClip::Tween::Evaluate(float time) const {
    // A tween without a duration is evaluated at its end, which also avoids dividing by zero.
    const float t = duration > 0 ? (time - start) / duration : 1.0f;
    return Vec3::Lerp(from, to, ApplyEase(ease, t));
}

AnimationClip& AnimationClip::Add(Tween tween) {
    tween.target = target_;
    if (std::find(targets_.begin(), targets_.end(), target_) == targets_.end()) targets_.push_back(target_);
    length_ = std::max(length_, tween.start + std::max(0.0f, tween.duration));
    // upper_bound places a tween after those with an equal start, so of two that start together
    // Sample picks the one added last.
    const auto at = std::upper_bound(tweens_.begin(), tweens_.end(), tween.start,
                                     [](float start, const Tween& other) { return start < other.start; });
    tweens_.insert(at, tween);
    return *this;
}

AnimationClip& AnimationClip::Scale(float from, float to, float duration, Ease ease, float start) {
    return Scale(Vec3{from, from, from}, Vec3{to, to, to}, duration, ease, start);
}

AnimationClip& AnimationClip::Scale(Vec3 from, Vec3 to, float duration, Ease ease, float start) {
    return Add({AnimatedProperty::Scale, from, to, start, duration, ease, {}});
}

AnimationClip& AnimationClip::Alpha(float from, float to, float duration, Ease ease, float start) {
    return Add({AnimatedProperty::Alpha, {from, 0, 0}, {to, 0, 0}, start, duration, ease, {}});
}

AnimationClip& AnimationClip::Position(Vec3 from, Vec3 to, float duration, Ease ease, float start) {
    return Add({AnimatedProperty::Position, from, to, start, duration, ease, {}});
}

AnimationClip& AnimationClip::Of(std::string path) {
    target_ = std::move(path);
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string name) {
    length_ = std::max(length_, time);
    const auto at = std::upper_bound(markers_.begin(), markers_.end(), time,
                                     [](float t, const Marker& other) { return t < other.time; });
    markers_.insert(at, {time, std::move(name)});
    return *this;
}

AnimationClip& AnimationClip::Loop(bool loop) {
    loop_ = loop;
    return *this;
}

std::optional<Vec3> AnimationClip::Sample(AnimatedProperty property, float time,
                                          std::string_view target) const {
    const Tween* current = nullptr;
    for (const Tween& tween : tweens_) {
        if (tween.property != property || tween.target != target) continue;
        // The first match is kept even if it lies ahead, to supply the value before anything has
        // started. With tweens at 0 and 1.5, time 2 picks the second, 0.5 seconds in.
        if (!current || tween.start <= time) current = &tween;
        // The tweens are sorted by start, so no later one can have started either.
        if (tween.start > time) break;
    }
    if (!current) return std::nullopt;
    return current->start <= time ? current->Evaluate(time) : current->from;
}

bool AnimationClip::Animates(AnimatedProperty property, std::string_view target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.property == property && t.target == target; });
}

}  // namespace Engine
