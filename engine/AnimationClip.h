#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"

namespace Engine {

enum class AnimatedProperty { Scale, Alpha, Position };

// A small animation defined in code: tweens of a node's local scale, alpha (its CanvasGroup) or local
// position (the anchored position of a UI node), and named events at points in time. Times are in
// seconds from the start of the clip. Tweens animate the animator's own node, or a node below it
// named by its path (Of).
class AnimationClip {
public:
    struct Tween {
        AnimatedProperty property;
        Vec3 from;  // alpha uses x
        Vec3 to;
        float start;
        float duration;
        Ease ease;
        std::string target;  // path below the animator's node; empty for the node itself

        Vec3 Evaluate(float time) const;
    };
    struct Marker {
        float time;
        std::string name;
    };

    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

    AnimationClip& Scale(float from, float to, float duration, Ease ease = Ease::Linear, float start = 0);
    AnimationClip& Scale(Vec3 from, Vec3 to, float duration, Ease ease = Ease::Linear, float start = 0);
    AnimationClip& Alpha(float from, float to, float duration, Ease ease = Ease::Linear, float start = 0);
    AnimationClip& Position(Vec3 from, Vec3 to, float duration, Ease ease = Ease::Linear, float start = 0);
    // The tweens added after this animate the node at `path` below the animator's node; an empty path
    // goes back to the node itself.
    AnimationClip& Of(std::string path);
    AnimationClip& Event(float time, std::string name);
    AnimationClip& Loop(bool loop = true);

    const std::string& name() const { return name_; }
    bool loops() const { return loop_; }
    // The end of the last tween or event.
    float length() const { return length_; }
    const std::vector<Marker>& markers() const { return markers_; }

    // The value at `time` for the node at `target`: of the latest tween of the property that has
    // started, or the first one's start value before any has; none when the clip does not animate the
    // property there.
    std::optional<Vec3> Sample(AnimatedProperty property, float time, std::string_view target = {}) const;
    bool Animates(AnimatedProperty property, std::string_view target = {}) const;
    // Every node the clip animates, by path, the animator's own ("") among them when it is.
    const std::vector<std::string>& targets() const { return targets_; }

private:
    AnimationClip& Add(Tween tween);

    std::string name_;
    std::vector<Tween> tweens_;    // ordered by start
    std::vector<Marker> markers_;  // ordered by time
    std::vector<std::string> targets_;
    std::string target_;  // of the tweens added next
    float length_ = 0;
    bool loop_ = false;
};

}  // namespace Engine
