/*
 * Runs a state machine whose states each play an AnimationClip on this node and the nodes below
 * it. Each Update first tries the transitions, then advances the current clip, writes its pose and
 * raises the events it passed. Parameters set from outside are only stored, and take effect at the
 * next Update. kAnyState serves as "no current state", "state not found" and the source of
 * transitions that apply everywhere. generation_ changes whenever a state is entered or dropped,
 * which lets event firing notice that a listener has moved the animator on.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Frame times add up with rounding errors; a point this close counts as reached.
constexpr float kTimeTolerance = 1e-4f;
}  // namespace

std::int32_t Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so ids can be kept in constants.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Whether char is signed depends on the platform; without the cast, bytes above 127 would
        // hash differently.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

Animator& Animator::AddState(std::string name, AnimationClip clip) {
    if (StateIndex(name) != kAnyState)
        throw std::invalid_argument("Animator: state '" + name + "' already exists");
    states_.push_back({std::move(name), std::move(clip)});
    // The first state added is the starting one. If the animator is not yet active, OnEnable
    // enters it instead.
    if (current_ == kAnyState && isActiveAndEnabled()) Enter(0);
    return *this;
}

Animator& Animator::AddTransition(std::string_view from, std::string_view to,
                                  std::vector<Condition> conditions) {
    const int source = StateIndex(from);
    if (source == kAnyState) throw std::invalid_argument("Animator: no state '" + std::string(from) + "'");
    return AddTransitionFrom(source, to, std::move(conditions));
}

Animator& Animator::AddTransitionFromAnyState(std::string_view to, std::vector<Condition> conditions) {
    return AddTransitionFrom(kAnyState, to, std::move(conditions));
}

// Both states must already exist. Transitions store state indices, which stay valid because states
// are only ever appended. Parameters named in the conditions are declared here, so AddTrigger is
// not needed for them.
Animator& Animator::AddTransitionFrom(int from, std::string_view to, std::vector<Condition> conditions) {
    const int target = StateIndex(to);
    if (target == kAnyState) throw std::invalid_argument("Animator: no state '" + std::string(to) + "'");
    for (const Condition& condition : conditions) {
        if (condition.kind == Condition::Kind::Trigger)
            Declare(condition.parameter, ParameterKind::Trigger, false);
        if (condition.kind == Condition::Kind::Bool) Declare(condition.parameter, ParameterKind::Bool, false);
    }
    transitions_.push_back({from, target, std::move(conditions)});
    return *this;
}

Animator& Animator::AddBool(std::string_view name, bool defaultValue) {
    Declare(name, ParameterKind::Bool, defaultValue);
    return *this;
}

Animator& Animator::AddTrigger(std::string_view name) {
    Declare(name, ParameterKind::Trigger, false);
    return *this;
}

Animator::Parameter& Animator::Declare(std::string_view name, ParameterKind kind, bool defaultValue) {
    const std::int32_t id = StringToHash(name);
    // The first declaration fixes the default, and repeating it with the same name and kind
    // changes nothing. A bool that should start true therefore needs AddBool before any transition
    // that mentions it.
    auto [it, added] =
        parameters_.try_emplace(id, Parameter{std::string(name), kind, defaultValue, defaultValue});
    // A differing name under the same id means two names share a hash; that throws too, as lookups
    // by id could not tell them apart.
    if (!added && (it->second.kind != kind || it->second.name != name))
        throw std::invalid_argument("Animator: parameter '" + std::string(name) + "' is declared twice");
    return it->second;
}

// Shared by the const and non-const Find. An unknown id or a wrong kind is logged and gives null,
// after which setters do nothing and getters return false.
template <class Self>
auto* Animator::FindIn(Self& self, std::int32_t id, std::string_view name, ParameterKind kind) {
    const auto it = self.parameters_.find(id);
    if (it != self.parameters_.end() && it->second.kind == kind) return &it->second;
    const std::string which = name.empty() ? "#" + std::to_string(id) : "'" + std::string(name) + "'";
    Log::Error("Animator on '" + self.node().name() + "': no " +
               (kind == ParameterKind::Bool ? "bool" : "trigger") + " parameter " + which);
    return static_cast<decltype(&it->second)>(nullptr);
}

Animator::Parameter* Animator::Find(std::int32_t id, std::string_view name, ParameterKind kind) {
    return FindIn(*this, id, name, kind);
}

const Animator::Parameter* Animator::Find(std::int32_t id, std::string_view name, ParameterKind kind) const {
    return FindIn(*this, id, name, kind);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* parameter = Find(StringToHash(name), name, ParameterKind::Bool)) parameter->value = value;
}

void Animator::SetBool(std::int32_t id, bool value) {
    if (Parameter* parameter = Find(id, {}, ParameterKind::Bool)) parameter->value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* parameter = Find(StringToHash(name), name, ParameterKind::Bool);
    return parameter && parameter->value;
}

bool Animator::GetBool(std::int32_t id) const {
    const Parameter* parameter = Find(id, {}, ParameterKind::Bool);
    return parameter && parameter->value;
}

// The trigger stays set until a transition uses it, ResetTrigger clears it, or disabling resets
// the parameters.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* parameter = Find(StringToHash(name), name, ParameterKind::Trigger))
        parameter->value = true;
}

void Animator::SetTrigger(std::int32_t id) {
    if (Parameter* parameter = Find(id, {}, ParameterKind::Trigger)) parameter->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* parameter = Find(StringToHash(name), name, ParameterKind::Trigger))
        parameter->value = false;
}

void Animator::ResetTrigger(std::int32_t id) {
    if (Parameter* parameter = Find(id, {}, ParameterKind::Trigger)) parameter->value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* parameter = Find(StringToHash(name), name, ParameterKind::Trigger);
    return parameter && parameter->value;
}

bool Animator::IsTriggerSet(std::int32_t id) const {
    const Parameter* parameter = Find(id, {}, ParameterKind::Trigger);
    return parameter && parameter->value;
}

// Asking for an event creates it, but FireMarkers still reports a missing receiver until something
// subscribes.
Event<>& Animator::OnAnimationEvent(std::string_view name) {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) it = listeners_.try_emplace(std::string(name)).first;
    return it->second;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ == kAnyState ? none : states_[current_].name;
}

// Playing the current state again restarts it from zero. Parameters are left as they are, so a
// pending trigger can still cause a transition at the next Update.
void Animator::Play(std::string_view state) {
    const int index = StateIndex(state);
    if (index == kAnyState) throw std::invalid_argument("Animator: no state '" + std::string(state) + "'");
    Enter(index);
}

int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return kAnyState;
}

void Animator::OnEnable() {
    // With keepStateOnDisable the old state is still current, so it carries on from where it
    // stopped.
    if (current_ == kAnyState && !states_.empty()) Enter(0);
}

void Animator::OnDisable() {
    if (keepStateOnDisable) return;
    ResetParameters();
    current_ = kAnyState;
    ++generation_;
}

void Animator::ResetParameters() {
    for (auto& [id, parameter] : parameters_) parameter.value = parameter.defaultValue;
}

void Animator::Update() {
    // A speed of zero or less freezes transitions as well as the clip.
    if (current_ == kAnyState || speed <= 0) return;
    // At most one transition is taken per Update, and the state it enters receives this frame's
    // whole delta.
    TryTransitions();
    const float delta = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(delta * speed);
}

bool Animator::Holds(const Condition& condition) const {
    switch (condition.kind) {
        case Condition::Kind::Trigger:
        case Condition::Kind::Bool: {
            const auto it = parameters_.find(StringToHash(condition.parameter));
            const bool value = it != parameters_.end() && it->second.value;
            return condition.kind == Condition::Kind::Trigger ? value : value == condition.value;
        }
        case Condition::Kind::ExitTime: {
            // elapsed_ keeps growing across loops while time_ wraps, so an exit time above 1
            // counts laps: 2 on a 3-second loop holds after 6 seconds.
            const float length = states_[current_].clip.length();
            return elapsed_ + kTimeTolerance >= condition.normalizedTime * length;
        }
    }
    return false;
}

bool Animator::TryTransitions() {
    // Transitions from any state go before the current state's own, and within each group the
    // order of adding decides. An any-state transition never re-enters the current state,
    // otherwise a bool that stays true would restart it every frame.
    for (const bool fromAny : {true, false}) {
        for (const Transition& transition : transitions_) {
            const bool applies = fromAny ? transition.from == kAnyState && transition.to != current_
                                         : transition.from == current_;
            if (!applies) continue;
            bool holds = true;
            for (const Condition& condition : transition.conditions) holds = holds && Holds(condition);
            if (!holds) continue;
            // Triggers are used up only once all conditions hold, so one whose partner condition
            // fails stays set for a later frame.
            for (const Condition& condition : transition.conditions)
                if (condition.kind == Condition::Kind::Trigger)
                    parameters_[StringToHash(condition.parameter)].value = false;
            Enter(transition.to);
            return true;
        }
    }
    return false;
}

void Animator::Enter(int state) {
    current_ = state;
    time_ = 0;
    elapsed_ = 0;
    atStart_ = true;
    ++generation_;
    // A missing target is reported once here, because ApplyPose skips it silently on every frame.
    for (const std::string& target : states_[state].clip.targets())
        if (!target.empty() && !node().Find(target))
            Log::Error("Animator on '" + node().name() + "': state '" + states_[state].name + "' animates '" +
                       target + "', which is not below it");
    // Posing at time zero right away shows the new state's first values without waiting for the
    // next Update.
    ApplyPose();
}

void Animator::Advance(float seconds) {
    const AnimationClip& clip = states_[current_].clip;
    const float length = clip.length();
    const float from = time_;
    // True only on the first step after Enter, so that a marker at time zero fires once.
    const bool includeFrom = std::exchange(atStart_, false);
    float to = time_ + seconds;
    elapsed_ += seconds;
    if (clip.loops() && length > 0) {
        // `to` stays unwrapped for FireMarkers. On a 3-second loop, stepping 0.2 from 2.9 gives a
        // `to` of 3.1 while time_ becomes 0.1.
        time_ = std::fmod(to, length);
    } else {
        // A clip that does not loop stops exactly at its end and holds that pose; later steps
        // start and finish there, so its last marker does not fire again.
        to = length - to <= kTimeTolerance ? length : to;
        time_ = to;
    }
    // The pose comes before the events, so listeners see the node as it is at this time.
    ApplyPose();
    FireMarkers(from, to, includeFrom);
}

// Markers in (from, to] — or [from, to] on the state's first step — where `to` may run past the end
// of a looping clip.
void Animator::FireMarkers(float from, float to, bool includeFrom) {
    const AnimationClip& clip = states_[current_].clip;
    if (clip.markers().empty()) return;
    const float length = clip.length();
    // Names are copied out first, since a listener may switch to another state while the events
    // are being raised.
    std::vector<std::string> due;
    // Each lap shifts the markers by one length. Stepping from 2.9 to 3.1 on a 3-second loop
    // reaches lap 1, where a marker at 0.05 counts as 3.05 and is due.
    const int laps =
        clip.loops() && length > 0 ? static_cast<int>(std::floor((to + kTimeTolerance) / length)) : 0;
    for (int lap = 0; lap <= laps; ++lap) {
        for (const AnimationClip::Marker& marker : clip.markers()) {
            const float at = static_cast<float>(lap) * length + marker.time;
            // The previous step already fired markers up to the tolerance past its end, so the
            // same margin is skipped here to avoid firing them twice.
            const bool started = includeFrom ? at >= from : at > from + kTimeTolerance;
            if (started && at <= to + kTimeTolerance) due.push_back(marker.name);
        }
    }
    const std::uint64_t generation = generation_;
    const std::string stateName = states_[current_].name;
    for (const std::string& name : due) {
        const auto it = listeners_.find(name);
        if (it == listeners_.end() || !it->second.HasSubscribers()) {
            Log::Error("Animation event '" + name + "' of state '" + stateName + "' on '" + node().name() +
                       "' has no receiver");
            continue;
        }
        it->second.Raise();
        // A listener that changed or restarted the state, or disabled the animator, cancels the
        // events still waiting from the old step.
        if (generation_ != generation || !isActiveAndEnabled()) return;
    }
}

void Animator::ApplyPose() {
    const AnimationClip& clip = states_[current_].clip;
    for (const std::string& target : clip.targets()) {
        Node* posed = target.empty() ? &node() : node().Find(target);
        if (!posed) continue;  // reported when the state was entered
        // Only properties the clip animates on this target are written; the others keep whatever
        // an earlier state or other code left.
        if (const auto scale = clip.Sample(AnimatedProperty::Scale, time_, target))
            posed->transform().SetLocalScale(*scale);
        if (const auto alpha = clip.Sample(AnimatedProperty::Alpha, time_, target)) {
            auto* group = posed->GetComponent<UI::CanvasGroup>();
            // Alpha needs a CanvasGroup, so the first pose that uses it adds one if the node has
            // none.
            if (!group) group = &posed->AddComponent<UI::CanvasGroup>();
            group->alpha = alpha->x;
        }
        if (const auto position = clip.Sample(AnimatedProperty::Position, time_, target)) {
            // UI nodes are moved through their layout's anchored position, which takes x and y and
            // drops z.
            if (auto* rect = posed->GetComponent<UI::RectTransform>())
                rect->layout.anchoredPosition = {position->x, position->y};
            else
                posed->transform().SetLocalPosition(*position);
        }
    }
}

}  // namespace Engine
