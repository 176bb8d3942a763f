/*
 * Runs the frame loop over raw pointers to the enabled components. Register gives a component a
 * slot in active_ and in the list of each hook it overrides; Unregister only nulls those slots, so
 * loops walking by index are not disturbed, and Compact closes the gaps at the end of Tick.
 * Destroy only queues its target, and FlushDestroyed does the tearing down after LateUpdate. Reset
 * uses the same queue to take down the whole scene before the reset hooks run.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/ResetHook.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/TextInput.h"
#include "engine/Time.h"

namespace Engine {

void Time::Reset() {
    frame_ = fixedStep_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    // Tick runs physics until fixedTime_ catches up with time_, so the two have to go back to zero
    // together.
    time_ = unscaledTime_ = fixedTime_ = 0;
    timeScale_ = 1;
    fixedDeltaTime_ = 0.02f;
    inFixedStep_ = false;
}

void Runtime::Register(Component& component) {
    component.activeSlot_ = active_.size();
    active_.push_back(&component);
    for (std::size_t hook = 0; hook < Component::kHookCount; ++hook) {
        if (!component.Overrides(static_cast<Component::Hook>(hook))) continue;
        component.hookSlots_[hook] = hooked_[hook].size();
        hooked_[hook].push_back(&component);
    }
    if (!component.started_) startQueue_.push_back(&component);
}

namespace {
void Vacate(std::vector<Component*>& list, std::size_t slot, const Component& component) {
    // The stored slot may be out of date, for example after Reset emptied the lists, so the entry
    // is cleared only if it still holds this component.
    if (slot < list.size() && list[slot] == &component) list[slot] = nullptr;
}
}  // namespace

void Runtime::Unregister(Component& component) {
    Vacate(active_, component.activeSlot_, component);
    for (std::size_t hook = 0; hook < Component::kHookCount; ++hook)
        if (component.Overrides(static_cast<Component::Hook>(hook)))
            Vacate(hooked_[hook], component.hookSlots_[hook], component);
    needsCompaction_ = true;
    std::replace(startQueue_.begin(), startQueue_.end(), &component, static_cast<Component*>(nullptr));
}

template <class F>
void Runtime::ForEachHooked(Component::Hook hook, F&& callback) {
    // By index over the size at the start: components enabled meanwhile wait for the next frame.
    const std::vector<Component*>& list = hooked_[static_cast<std::size_t>(hook)];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // A component enabled in the first of two physics steps is within the count for the
        // second, but is skipped here until RunStarts has called its Start.
        if (!component || !component->started_) continue;
        Guard([&] { callback(*component); });
    }
}

template <class F>
void Runtime::ForEachEnabled(F&& callback) {
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = active_[i]) Guard([&] { callback(*component); });
}

void Runtime::RunStarts() {
    while (!startQueue_.empty()) {
        // Start may enable further components, which land in the emptied queue and are taken by
        // the next round.
        const std::vector<Component*> starting = std::exchange(startQueue_, {});
        for (Component* component : starting) {
            // Unregister can null entries in startQueue_ but not in this batch, so a component
            // disabled by an earlier Start is caught by enabledInScene_.
            if (!component || component->started_ || !component->enabledInScene_) continue;
            // Set before the call, so a Start that throws is not tried again.
            component->started_ = true;
            Guard([&] { component->Start(); });
        }
    }
}

void Runtime::Compact() {
    if (!needsCompaction_) return;
    std::erase(active_, nullptr);
    // Slots must follow the move, or Vacate would miss the component later: [A, null, C] becomes
    // [A, C], and C goes from slot 2 to slot 1.
    for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->activeSlot_ = i;
    for (std::size_t hook = 0; hook < Component::kHookCount; ++hook) {
        std::erase(hooked_[hook], nullptr);
        for (std::size_t i = 0; i < hooked_[hook].size(); ++i) hooked_[hook][i]->hookSlots_[hook] = i;
    }
    needsCompaction_ = false;
}

void Runtime::Tick(float realDeltaSeconds) {
    ++Time::frame_;
    Time::unscaledDeltaTime_ = realDeltaSeconds;
    // A time scale of 0 adds nothing to time_, so physics has no new steps to catch up on, while
    // Update and unscaled waits go on.
    Time::deltaTime_ = realDeltaSeconds * Time::timeScale_;
    Time::unscaledTime_ += realDeltaSeconds;
    Time::time_ += Time::deltaTime_;

    Input::BeginFrame();
    TextInput::BeginFrame();
    SceneLoader::AdvanceLoads();

    // Components enabled before this frame start before their first physics step, as before Update.
    RunStarts();
    Time::inFixedStep_ = true;
    // With a step of 0.02 and both clocks at 0, a frame of 0.05 runs two steps, to 0.04, and the
    // remaining 0.01 counts towards the next frame.
    while (Time::Reached(Time::time_, Time::fixedTime_ + Time::fixedDeltaTime_)) {
        Guard([] { OnFixedStepBegin.Raise(); });
        Time::fixedTime_ += Time::fixedDeltaTime_;
        ++Time::fixedStep_;
        ForEachHooked(Component::Hook::FixedUpdate, [](Component& component) { component.FixedUpdate(); });
        Physics::Step();
        Guard([] { OnFixedStepEnd.Raise(); });
    }
    Time::inFixedStep_ = false;

    // Covers components enabled by the physics steps, so they get Start before their first Update.
    RunStarts();
    ForEachHooked(Component::Hook::Update, [](Component& component) { component.Update(); });
    RoutineScheduler::ResumeDue();
    ForEachHooked(Component::Hook::LateUpdate, [](Component& component) { component.LateUpdate(); });
    FlushDestroyed();
    Compact();
}

void Runtime::Destroy(Node& node) {
    if (node.destroyQueued_) return;
    node.destroyQueued_ = true;
    destroyNodes_.emplace_back(&node);
}

void Runtime::Destroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(&component);
}

void Runtime::FlushDestroyed() {
    // The queues hold weak handles: a request made by a destroy callback, or for a detached node its
    // owner has freed since, may name something that is already gone.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Emptying the queue first lets a callback queue more targets during the loop; the outer
        // loop takes them in another round.
        for (const Ref<Component>& ref : std::exchange(destroyComponents_, {})) {
            Component* component = ref.get();
            if (!component) continue;
            component->Leave();
            // OnDestroy runs only for a component that is awake, and before ReleaseComponent,
            // while its node still holds it.
            if (component->awake_) Guard([&] { component->OnDestroy(); });
            component->awake_ = false;
            component->node_->ReleaseComponent(*component);
        }
        for (const Ref<Node>& ref : std::exchange(destroyNodes_, {})) {
            Node* node = ref.get();
            if (!node) continue;
            if (node->activeInHierarchy_) node->PropagateDeactivation();
            node->RunDestroyCallbacks();
            if (node->parent_ || node->sceneRoot_)
                node->ReleaseFromOwner();
            else
                node->destroyQueued_ = false;  // detached tree: its owner frees it
        }
    }
}

void Runtime::SendPause(bool paused) {
    ForEachEnabled([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Runtime::SendFocus(bool focused) {
    ForEachEnabled([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Runtime::SendQuit() {
    ForEachEnabled([](Component& component) { component.OnApplicationQuit(); });
}

void ResetHook::RunPhase(Phase phase, std::exception_ptr* failure) {
    // Hooks with a higher serial, registered while the phase runs, are skipped.
    const std::uint64_t last = lastSerial_;
    for (ResetHook* hook = first_; hook; hook = cursor_) {
        cursor_ = hook->next_;
        if (hook->phase_ != phase || hook->serial_ > last) continue;
        try {
            hook->reset_();
        } catch (...) {
            // Reset passes the same failure to both phases, so the first error of either is the
            // one it rethrows.
            if (!*failure) *failure = std::current_exception();
        }
    }
    cursor_ = nullptr;
}

void Runtime::Reset() {
    // The scene goes first, so OnDisable and OnDestroy still meet the state they were written
    // against. A teardown callback may add roots of its own; a few rounds take those too.
    Scene& scene = Scene::Active();
    // The limit ends the teardown even if callbacks add a root in every round; roots left after
    // the last one go with roots_.clear().
    constexpr int kTeardownRounds = 8;
    for (int round = 0; round < kTeardownRounds && scene.rootCount() > 0; ++round) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) Destroy(scene.root(i));
        FlushDestroyed();
    }
    scene.roots_.clear();
    Node::StructureChanged();
    RoutineScheduler::Reset();

    std::exception_ptr failure;
    ResetHook::RunPhase(ResetHook::Phase::AboveEngine, &failure);
    scene.name_ = "Untitled";
    ResetHook::RunPhase(ResetHook::Phase::Engine, &failure);
    active_.clear();
    for (auto& list : hooked_) list.clear();
    startQueue_.clear();
    needsCompaction_ = false;
    Log::ClearCapture();
    // Held back until here, so an error in a hook cannot leave the engine's lists uncleared.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Engine
