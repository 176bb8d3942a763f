/*
 * Passes each request from a component on to its node, so the whole node is switched or destroyed,
 * not the one component.
 */
#include "framework/ui/ComponentExtensions.h"

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace Orvex::UI {

void ComponentExtensions::Activate(Engine::Component& component) {
    component.node().SetActive(true);
}

void ComponentExtensions::Deactivate(Engine::Component& component) {
    component.node().SetActive(false);
}

void ComponentExtensions::DestroyGO(Engine::Component& component) {
    Engine::Runtime::Destroy(component.node());
}

}  // namespace Orvex::UI
