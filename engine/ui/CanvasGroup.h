#pragma once

#include "engine/Component.h"

namespace Engine::UI {

// Fades a node and everything below it: alphas multiply down the hierarchy. With `interactable` off,
// no control below it takes presses or clicks (they still land on it rather than going through).
class CanvasGroup final : public Component {
public:
    explicit CanvasGroup(float alpha = 1) : alpha(alpha) {}

    float alpha;  // 0..1
    bool interactable = true;
};

}  // namespace Engine::UI
