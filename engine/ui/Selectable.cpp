/*
 * Keeps a control's pressed state and lets its handlers run only when the control may respond.
 */
#include "engine/ui/Selectable.h"

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Node* at = &node(); at; at = at->parent()) {
        const auto* group = at->GetComponent<CanvasGroup>();
        if (group && !group->interactable) return false;
    }
    return true;
}

void Selectable::OnDisable() {
    // A later PointerUp from the event system finds pressed_ already false and does nothing.
    PointerUp();
    EventSystem* system = EventSystem::current();
    if (system && system->currentSelected() == this) system->SetSelected(nullptr);
}

void Selectable::PointerDown() {
    if (pressed_ || !IsInteractable() || !isActiveAndEnabled()) return;
    pressed_ = true;
    OnPressedChanged(true);
}

void Selectable::PointerUp() {
    // Interactability is not asked here, so a control switched off during a press still hears that
    // the press ended.
    if (!pressed_) return;
    pressed_ = false;
    OnPressedChanged(false);
}

void Selectable::PointerClick() {
    // Tested again because handlers run since the press may have switched the control off.
    if (IsInteractable() && isActiveAndEnabled()) OnClick();
}

}  // namespace Engine::UI
