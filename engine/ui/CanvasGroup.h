#pragma once

#include "engine/Component.h"

namespace Engine::UI {

// Fades a node and everything below it: alphas multiply down the hierarchy.
class CanvasGroup final : public Component {
public:
    explicit CanvasGroup(float alpha = 1) : alpha(alpha) {}

    float alpha;  // 0..1
};

}  // namespace Engine::UI
