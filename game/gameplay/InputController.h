#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace Gravlo::Gameplay {

// Reads the touches and, once per physics step, raises a click while a valid touch is held: not
// blocked, a touch on the screen, the held flag set, and no touch over a UI object. Only touches
// count; there is no mouse path here (desktop back ends map the mouse to a finger).
class InputController final : public Engine::Component {
public:
    explicit InputController(bool isBlocked = false) : m_isBlocked(isBlocked) {}

    bool isBlocked() const { return m_isBlocked; }
    bool isTouchHolded() const { return isTouchHolded_; }

    void Block() { m_isBlocked = true; }
    void Unlock() { m_isBlocked = false; }

    Engine::Event<> OnClickEvent;

    void Update() override { RegisterValidTouch(); }
    void FixedUpdate() override;

private:
    // The last touch that began or ended this frame decides the held flag.
    void RegisterValidTouch();
    bool ClickedOnUIObjectForTouch() const;

    bool m_isBlocked;
    bool isTouchHolded_ = false;
};

}  // namespace Gravlo::Gameplay
