#include "engine/ui/Selectable.h"

#include "engine/ui/EventSystem.h"

namespace Engine::UI {

void Selectable::OnDisable() {
    PointerUp();
    EventSystem* system = EventSystem::current();
    if (system && system->currentSelected() == this) system->SetSelected(nullptr);
}

void Selectable::PointerDown() {
    if (pressed_ || !interactable || !isActiveAndEnabled()) return;
    pressed_ = true;
    OnPressedChanged(true);
}

void Selectable::PointerUp() {
    if (!pressed_) return;
    pressed_ = false;
    OnPressedChanged(false);
}

void Selectable::PointerClick() {
    if (interactable && isActiveAndEnabled()) OnClick();
}

}  // namespace Engine::UI
