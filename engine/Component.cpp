/*
 * Turns two conditions, the component's own flag and its node being active in the scene, into hook
 * calls. Enter and Leave follow the node, SetEnabled follows the flag, and they meet in Enable and
 * Disable, which keep the Runtime's registration in step.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"

namespace Engine {

Component::~Component() {
    RoutineScheduler::StopAll(*this);
}

Transform& Component::transform() const {
    return node_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Not awake yet (a sibling's Awake can get here first): the pending Awake enables it after.
    if (!awake_ || !node_->activeInHierarchy()) return;
    if (enabled)
        Enable();
    else
        Disable();
}

void Component::Enter() {
    if (!awake_) {
        awake_ = true;
        Runtime::Guard([this] { Awake(); });
        if (!node_->activeInHierarchy()) return;  // Awake deactivated its own node
    }
    // Read after Awake, which may have changed the flag.
    if (enabled_) Enable();
}

void Component::Leave() {
    if (enabledInScene_) Disable();
    // SetEnabled(false) goes straight to Disable, so it does not reach this call.
    StopAllRoutines();
}

void Component::Enable() {
    // An Awake that switches the component off and on again has already enabled it, and Enter must
    // not run OnEnable twice.
    if (enabledInScene_) return;
    // Set before the hook runs, so an OnEnable that disables its own component gets a matching
    // OnDisable.
    enabledInScene_ = true;
    Node::StructureChanged();
    Runtime::Register(*this);
    Runtime::Guard([this] { OnEnable(); });
}

void Component::Disable() {
    if (!enabledInScene_) return;
    enabledInScene_ = false;
    Node::StructureChanged();
    Runtime::Unregister(*this);
    Runtime::Guard([this] { OnDisable(); });
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!node_ || !node_->activeInHierarchy()) {
        Log::Error("Routine '" + name + "' could not be started: " + TypeName(typeid(*this)) + " on " +
                   (node_ ? node_->name() : std::string("no node")) + " is inactive");
        return {};
    }
    return RoutineScheduler::Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
}
void Component::StopRoutine(std::string_view name) {
    RoutineScheduler::Stop(*this, name);
}
void Component::StopAllRoutines() {
    RoutineScheduler::StopAll(*this);
}

}  // namespace Engine
