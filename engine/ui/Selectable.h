#pragma once

#include "engine/Component.h"

namespace Engine::UI {

class EventSystem;

// A control the event system presses and clicks: a press and a release on the same control is a click.
// The event system finds it from the graphic hit, on that graphic's node or the nearest ancestor.
// A press also selects the control under it (and deselects the one selected before), so a control that
// keeps a focus, such as a text field, knows when the player has moved on.
class Selectable : public Component {
public:
    bool interactable = true;  // when false, presses and clicks are ignored

    bool isPressed() const { return pressed_; }
    // Interactable itself and under no CanvasGroup that is not.
    bool IsInteractable() const;

    void OnDisable() override;

protected:
    Selectable() = default;

    virtual void OnPressedChanged(bool /*pressed*/) {}
    virtual void OnClick() = 0;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

private:
    friend class EventSystem;

    void PointerDown();
    void PointerUp();
    void PointerClick();
    void Select() { OnSelect(); }
    void Deselect() { OnDeselect(); }

    bool pressed_ = false;
};

}  // namespace Engine::UI
