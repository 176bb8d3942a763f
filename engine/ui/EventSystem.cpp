/*
 * Turns the touches of a frame into presses, clicks and selection on Selectable controls. Update
 * sends a began touch to Begin, which finds the control, moves the selection and records a press,
 * and sends a finished one to End, which takes that press out again by finger id and releases the
 * control. Handlers run in the middle of all this, so the state is brought up to date before they
 * are called and tested again afterwards.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycast.h"

namespace Engine::UI {

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == fingerId) return UIRaycast::TopGraphicAt(touch.position) != nullptr;
    return false;
}

// The list is emptied before the first control is told, so a handler that comes back into this
// system finds no press left to release twice.
void EventSystem::OnDisable() {
    for (const Press& press : std::exchange(presses_, {}))
        if (Selectable* control = press.control.get()) control->PointerUp();
}

void EventSystem::Update() {
    if (current() != this) return;
    // A click handler may change the touch list or switch this event system off.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        if (!isActiveAndEnabled()) return;
        switch (touch.phase) {
            case TouchPhase::Began:
                Begin(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
                End(touch.fingerId, &touch.position);
                break;
            case TouchPhase::Canceled:
                End(touch.fingerId, nullptr);
                break;
            case TouchPhase::Moved:
            // Moving changes nothing: a finger may slide off its control and back, since End looks
            // only at where it was released.
            case TouchPhase::Stationary:
                break;
        }
    }
}

Selectable* EventSystem::ControlAt(Vec2 position) {
    const Graphic* hit = UIRaycast::TopGraphicAt(position);
    if (!hit) return nullptr;
    // A disabled control is passed over and the climb goes on, so an enabled one further up can
    // still answer.
    for (Node* node = &hit->node(); node; node = node->parent()) {
        for (std::size_t i = 0; i < node->componentCount(); ++i) {
            auto* control = dynamic_cast<Selectable*>(&node->component(i));
            if (control && control->isActiveAndEnabled()) return control;
        }
    }
    return nullptr;
}

void EventSystem::SetSelected(Selectable* control) {
    Selectable* previous = selected_.get();
    if (previous == control) return;
    // Set first: the old control's handler may ask what is selected now.
    selected_ = control;
    if (previous) previous->Deselect();
    if (control) control->Select();
}

void EventSystem::Begin(int fingerId, Vec2 position) {
    End(fingerId, nullptr);  // a finger id can only hold one press
    Selectable* control = ControlAt(position);
    if (control && !control->interactable) control = nullptr;
    SetSelected(control);
    // The selection handlers have just run and may have disabled this system. Its OnDisable has
    // then already let go of the presses, and one added now would miss that.
    if (!control || !isActiveAndEnabled()) return;
    presses_.push_back({fingerId, control});
    control->PointerDown();
}

void EventSystem::End(int fingerId, const Vec2* releasedAt) {
    const auto it = std::find_if(presses_.begin(), presses_.end(),
                                 [fingerId](const Press& press) { return press.fingerId == fingerId; });
    if (it == presses_.end()) return;
    Selectable* control = it->control.get();
    // Erased before any handler runs, since a handler that changes the list would leave `it`
    // dangling.
    presses_.erase(it);
    if (!control) return;
    control->PointerUp();
    // The release comes first, so the control no longer counts as pressed when its click handler
    // runs.
    if (releasedAt && ControlAt(*releasedAt) == control) control->PointerClick();
}

}  // namespace Engine::UI
