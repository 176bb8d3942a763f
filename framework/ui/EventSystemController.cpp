/*
 * Counts blockers so that several callers can block and unlock the UI without undoing one another.
 * The static calls go to the controller that woke last; with none, they log an error and change
 * nothing.
 */
#include "framework/ui/EventSystemController.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/EventSystem.h"

namespace Orvex::UI {

void EventSystemController::Awake() {
    instance_ = this;
    eventSystem_ = GetComponent<Engine::UI::EventSystem>();
}

EventSystemController* EventSystemController::Require(const char* operation) {
    EventSystemController* controller = instance_.get();
    if (!controller)
        Engine::Log::Error(std::string("EventSystemController.") + operation +
                           ": no event system controller in the scene");
    return controller;
}

void EventSystemController::BlockUI() {
    EventSystemController* controller = Require("BlockUI");
    if (!controller) return;
    ++controller->uiBlockersCount_;
    if (controller->eventSystem_) controller->eventSystem_->SetEnabled(false);
}

void EventSystemController::UnlockUI() {
    EventSystemController* controller = Require("UnlockUI");
    if (!controller) return;
    // A surplus unlock must not push the count below zero, or the next block would be cancelled
    // out: from 0, max(-1, 0) stays 0. From 2, one unlock leaves 1 and input stays off.
    controller->uiBlockersCount_ = std::max(controller->uiBlockersCount_ - 1, 0);
    if (controller->uiBlockersCount_ == 0 && controller->eventSystem_)
        controller->eventSystem_->SetEnabled(true);
}

}  // namespace Orvex::UI
