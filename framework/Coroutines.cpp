/*
 * Runs routines on a single shared host component. Starting one fetches the host, creating it if
 * there is none; stopping only uses a host that exists.
 */
#include "framework/Coroutines.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace Orvex::Tools {

Coroutines::Host& Coroutines::host() {
    if (!host_) {
        Engine::Node& node = Engine::Scene::Active().CreateRoot("[COROUTINE MANAGER]");
        node.SetPersistent();
        host_ = &node.AddComponent<Host>();
    }
    return *host_;
}

Engine::RoutineHandle Coroutines::StartRoutine(Engine::Routine routine, std::string name) {
    return host().StartRoutine(std::move(routine), std::move(name));
}

void Coroutines::StopRoutine(const Engine::RoutineHandle& handle) {
    // Without a live host there is nothing to stop, so none is made.
    if (host_) host_->StopRoutine(handle);
}

void Coroutines::StopRoutine(std::string_view name) {
    if (host_) host_->StopRoutine(name);
}

}  // namespace Orvex::Tools
