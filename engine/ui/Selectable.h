#pragma once

#include "engine/Component.h"

namespace Engine::UI {

class EventSystem;

// A control the event system presses and clicks: a press and a release on the same control is a click.
// The event system finds it from the graphic hit, on that graphic's node or the nearest ancestor.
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

private:
    friend class EventSystem;

    void PointerDown();
    void PointerUp();
    void PointerClick();

    bool pressed_ = false;
};

}  // namespace Engine::UI
