#pragma once

#include "engine/Component.h"

namespace Orvex::UI {

// Acting on a component's scene node.
class ComponentExtensions {
public:
    static void Activate(Engine::Component& component);
    static void Deactivate(Engine::Component& component);
    // Destruction takes effect at the end of the frame.
    static void DestroyGO(Engine::Component& component);
};

}  // namespace Orvex::UI
