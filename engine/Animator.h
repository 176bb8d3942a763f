#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace Engine {

// A small state machine of clips on a node. States play their clip; transitions leave a state when a
// trigger is set, a bool has a value, or the clip has played far enough. Parameters are known by name
// or by the id StringToHash gives that name.
//
// Each Update evaluates the transitions first (from any state, then from the current one; at most one
// fires), then advances the current clip by the frame's time × speed and applies its pose. A speed of
// 0 freezes everything: pose, events and transitions wait. A trigger stays set until a transition
// that tests it fires; setting it again meanwhile changes nothing. Disabling the animator (or its node)
// forgets its state and parameters, unless keepStateOnDisable, so enabling it again starts the
// default state (the first added) from its first frame, as a popup shown again should.
//
// Animation events call the listeners registered under the event's name, after the pose of that
// frame is applied; a listener that changes the state (or switches the node off) ends that frame's
// events.
class Animator final : public Component {
public:
    struct Condition {
        enum class Kind { Trigger, Bool, ExitTime };
        Kind kind;
        std::string parameter;
        bool value = true;
        float normalizedTime = 1;

        static Condition Trigger(std::string_view name) { return {Kind::Trigger, std::string(name)}; }
        static Condition Bool(std::string_view name, bool value) {
            return {Kind::Bool, std::string(name), value};
        }
        // The state has played this share of its clip (1 = to its end).
        static Condition ExitTime(float normalizedTime = 1) {
            return {Kind::ExitTime, {}, true, normalizedTime};
        }
    };

    static std::int32_t StringToHash(std::string_view name);

    float speed = 1;
    bool useUnscaledTime = false;  // advance on real time, unaffected by the time scale
    bool keepStateOnDisable = false;

    // The first state added is the default one. Fails with std::invalid_argument on a repeated name.
    Animator& AddState(std::string name, AnimationClip clip);
    // Conditions name their parameters, which are declared here when new. Fails with
    // std::invalid_argument on an unknown state.
    Animator& AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions);
    Animator& AddTransitionFromAnyState(std::string_view to, std::vector<Condition> conditions);
    Animator& AddBool(std::string_view name, bool defaultValue = false);
    Animator& AddTrigger(std::string_view name);

    // Setting or reading a parameter that was never declared (or is of the other kind) logs an error.
    void SetBool(std::string_view name, bool value);
    void SetBool(std::int32_t id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(std::int32_t id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t id);
    bool IsTriggerSet(std::string_view name) const;
    bool IsTriggerSet(std::int32_t id) const;

    // The listeners of an animation event, by name; an event without listeners logs an error.
    Event<>& OnAnimationEvent(std::string_view name);

    // Empty before the animator has entered a state.
    const std::string& currentState() const;
    // Jumps to the start of a state.
    void Play(std::string_view state);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class ParameterKind { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterKind kind;
        bool defaultValue = false;
        bool value = false;
    };
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Transition {
        int from;  // kAnyState for any state but the target itself
        int to;
        std::vector<Condition> conditions;
    };
    static constexpr int kAnyState = -1;

    int StateIndex(std::string_view name) const;
    Animator& AddTransitionFrom(int from, std::string_view to, std::vector<Condition> conditions);
    Parameter& Declare(std::string_view name, ParameterKind kind, bool defaultValue);
    // `name` only words the error; the id finds the parameter.
    Parameter* Find(std::int32_t id, std::string_view name, ParameterKind kind);
    const Parameter* Find(std::int32_t id, std::string_view name, ParameterKind kind) const;
    template <class Self>
    static auto* FindIn(Self& self, std::int32_t id, std::string_view name, ParameterKind kind);
    bool Holds(const Condition& condition) const;
    bool TryTransitions();
    void Enter(int state);
    void Advance(float seconds);
    void ApplyPose();
    void FireMarkers(float from, float to, bool includeFrom);
    void ResetParameters();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::int32_t, Parameter> parameters_;
    std::map<std::string, Event<>, std::less<>> listeners_;
    int current_ = kAnyState;
    float time_ = 0;                // within the clip (within the lap for a looping one)
    float elapsed_ = 0;             // since the state was entered
    bool atStart_ = false;          // events at the very first instant are still due
    std::uint64_t generation_ = 0;  // changes whenever the state is entered or forgotten
};

}  // namespace Engine
