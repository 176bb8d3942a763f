/*
 * Turns held touches into clicks: Update keeps the held flag from the touch phases and FixedUpdate
 * raises the event from it, so a held finger clicks again on each physics step.
 */
#include "game/gameplay/InputController.h"

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"

namespace Gravlo::Gameplay {

using Engine::Input;
using Engine::TouchPhase;

void InputController::FixedUpdate() {
    if (m_isBlocked) return;
    // Only a Began or Ended phase changes the held flag, so it can still be set when a touch
    // vanished without Ended; an empty list stops the clicks then.
    if (Input::touches().empty()) return;
    if (!isTouchHolded_) return;
    if (ClickedOnUIObjectForTouch()) return;
    OnClickEvent.Raise();
}

void InputController::RegisterValidTouch() {
    for (const Engine::Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began)
            isTouchHolded_ = true;
        else if (touch.phase == TouchPhase::Ended)
            isTouchHolded_ = false;
    }
}

bool InputController::ClickedOnUIObjectForTouch() const {
    const Engine::UI::EventSystem* eventSystem = Engine::UI::EventSystem::current();
    if (!eventSystem) return false;
    // One finger over the UI holds back the clicks of the others too.
    for (const Engine::Touch& touch : Input::touches())
        if (eventSystem->IsPointerOverGameObject(touch.fingerId)) return true;
    return false;
}

}  // namespace Gravlo::Gameplay
