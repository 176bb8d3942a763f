/*
 * Stores the switch state and mirrors it in the graphic, before any handler hears of the change.
 */
#include "engine/ui/Toggle.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    RefreshGraphic();
}

void Toggle::RefreshGraphic() {
    if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace Engine::UI
