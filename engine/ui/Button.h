#pragma once

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

// A push button. While pressed its node shrinks to pressedScale of its resting scale and grows back
// over releaseSeconds (real time) when let go, so nothing else should animate the same node's scale.
class Button final : public Selectable {
public:
    // Click listeners, identified by (object, method): the same pair added twice is called twice and
    // removed one at a time.
    Event<> onClick;

    float pressedScale = 0.95f;
    float releaseSeconds = 0.1f;

    void Update() override;
    void OnDisable() override;

protected:
    void OnPressedChanged(bool pressed) override;
    void OnClick() override { onClick.Raise(); }

private:
    void RestoreScale();

    Vec3 restScale_{1, 1, 1};
    Vec3 releaseFrom_{1, 1, 1};
    bool scaled_ = false;  // restScale_ holds the scale to return to
    bool releasing_ = false;
    float releaseElapsed_ = 0;
};

}  // namespace Engine::UI
