/*
 * Ties an element's active flag to its node and turns engine callbacks into hooks and events. Show
 * and HideInstantly do the switching, while OnEnable and OnDisable also respond when other code
 * switches the node.
 */
#include "framework/ui/UIElement.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace Orvex::UI {

void UIElement::OnEnable() {
    OnEnabled();
    isActive_ = true;
    if (isInitialized_) OnElementAppearedEvent.Raise(*this);
}

void UIElement::Start() {
    OnStart();
    isInitialized_ = true;
}

void UIElement::OnDisable() {
    OnDisabled();
    if (!isInitialized_) return;
    isActive_ = false;
    OnElementDisappearedEvent.Raise(*this);
}

void UIElement::Show() {
    if (isActive_) return;
    OnPreShow();
    node().SetActive(ACTIVATED);
    OnShow();
    isActive_ = true;
}

void UIElement::Hide() {
    if (isActive_) HideInstantly();
}

void UIElement::HideInstantly() {
    if (!isActive_) return;
    // Cleared before the node is switched off, so a nested hide from OnDisable or its listeners
    // returns early.
    isActive_ = false;
    node().SetActive(DEACTIVATED);
    OnHide();
}

bool UIElement::IsFocused() const {
    const Engine::Node* parent = node().parent();
    const std::size_t siblings = parent ? parent->childCount() : Engine::Scene::Active().rootCount();
    // With 3 siblings only index 2 passes, as 2 + 1 == 3; a root node is compared with the scene's
    // root count.
    return node().siblingIndex() + 1 == siblings;
}

}  // namespace Orvex::UI
