#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {
class Node;
}

namespace Gravlo::UI {

// Turns a skin's UI model slowly about its vertical axis.
class UISkin final : public Engine::Component {
public:
    float speed = 2;  // degrees per physics step
    Engine::Ref<Engine::Node> container;

    void FixedUpdate() override;
};

}  // namespace Gravlo::UI
