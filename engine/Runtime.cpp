#include "engine/Runtime.h"

#include <algorithm>
#include <utility>

#include "engine/Application.h"
#include "engine/AudioOutput.h"
#include "engine/Component.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/RewardedVideoSdk.h"

namespace Engine {

namespace {
std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void Time::Reset() {
    frame_ = fixedStep_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = fixedTime_ = 0;
    timeScale_ = 1;
    fixedDeltaTime_ = 0.02f;
    inFixedStep_ = false;
}

void Runtime::Register(Component& component) {
    component.activeSlot_ = active_.size();
    active_.push_back(&component);
    if (!component.started_) startQueue_.push_back(&component);
}

void Runtime::Unregister(Component& component) {
    if (component.activeSlot_ < active_.size() && active_[component.activeSlot_] == &component) {
        active_[component.activeSlot_] = nullptr;
        needsCompaction_ = true;
    }
    std::replace(startQueue_.begin(), startQueue_.end(), &component, static_cast<Component*>(nullptr));
}

template <class F>
void Runtime::ForEachActive(Reach reach, F&& callback) {
    // By index over the size at the start: components enabled meanwhile wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = active_[i];
        if (!component || (reach == Reach::Started && !component->started_)) continue;
        Guard([&] { callback(*component); });
    }
}

void Runtime::RunStarts() {
    while (!startQueue_.empty()) {
        const std::vector<Component*> starting = std::exchange(startQueue_, {});
        for (Component* component : starting) {
            if (!component || component->started_ || !component->enabledInScene_) continue;
            component->started_ = true;
            Guard([&] { component->Start(); });
        }
    }
}

void Runtime::Compact() {
    if (!needsCompaction_) return;
    std::erase(active_, nullptr);
    for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->activeSlot_ = i;
    needsCompaction_ = false;
}

void Runtime::Tick(float realDeltaSeconds) {
    ++Time::frame_;
    Time::unscaledDeltaTime_ = realDeltaSeconds;
    Time::deltaTime_ = realDeltaSeconds * Time::timeScale_;
    Time::unscaledTime_ += realDeltaSeconds;
    Time::time_ += Time::deltaTime_;

    Input::BeginFrame();
    SceneLoader::AdvanceLoads();

    // Components enabled before this frame start before their first physics step, as before Update.
    RunStarts();
    Time::inFixedStep_ = true;
    while (Time::Reached(Time::time_, Time::fixedTime_ + Time::fixedDeltaTime_)) {
        Guard([] { OnFixedStepBegin.Raise(); });
        Time::fixedTime_ += Time::fixedDeltaTime_;
        ++Time::fixedStep_;
        ForEachActive(Reach::Started, [](Component& component) { component.FixedUpdate(); });
        Physics::Step();
        if (physicsPass_) Guard(physicsPass_);
        Guard([] { OnFixedStepEnd.Raise(); });
    }
    Time::inFixedStep_ = false;

    RunStarts();
    ForEachActive(Reach::Started, [](Component& component) { component.Update(); });
    RoutineScheduler::ResumeDue();
    ForEachActive(Reach::Started, [](Component& component) { component.LateUpdate(); });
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
        for (const Ref<Component>& ref : std::exchange(destroyComponents_, {})) {
            Component* component = ref.get();
            if (!component) continue;
            component->Leave();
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
    ForEachActive(Reach::Enabled, [paused](Component& component) { component.OnApplicationPause(paused); });
}

void Runtime::SendFocus(bool focused) {
    ForEachActive(Reach::Enabled, [focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Runtime::SendQuit() {
    ForEachActive(Reach::Enabled, [](Component& component) { component.OnApplicationQuit(); });
}

void Runtime::AddResetHook(std::function<void()> hook) {
    ResetHooks().push_back(std::move(hook));
}

void Runtime::Reset() {
    // The scene goes first, so OnDisable and OnDestroy still meet the state they were written
    // against. A teardown callback may add roots of its own; a few rounds take those too.
    Scene& scene = Scene::Active();
    constexpr int kTeardownRounds = 8;
    for (int round = 0; round < kTeardownRounds && scene.rootCount() > 0; ++round) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) Destroy(scene.root(i));
        FlushDestroyed();
    }
    scene.roots_.clear();
    RoutineScheduler::Reset();
    for (const auto& hook : ResetHooks()) hook();
    scene.name_ = "Untitled";
    SceneLoader::Reset();
    Resources::Reset();
    Application::Reset();
    Input::Reset();
    Physics::Reset();
    AudioOutput::Reset();
    Device::Reset();
    KeyValueStore::Reset();
    DataFolder::Reset();
    RewardedVideoSdk::Reset();
    AnalyticsJournal::Reset();
    active_.clear();
    startQueue_.clear();
    needsCompaction_ = false;
    physicsPass_ = nullptr;
    Time::Reset();
    Screen::Reset();
    Random::Seed(5489u);
    Log::ClearCapture();
}

}  // namespace Engine
