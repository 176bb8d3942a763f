/*
 * Switches a layer's node and canvas together and looks for active popups beneath it. A layer
 * without a canvas has just its node switched.
 */
#include "framework/ui/UILayer.h"

#include "engine/ui/Canvas.h"
#include "framework/ui/IUIPopup.h"

namespace Orvex::UI {

void UILayer::Awake() {
    canvas_ = GetComponent<Engine::UI::Canvas>();
}

void UILayer::SetActive(bool isActive) {
    if (isActive) {
        node().SetActive(true);
        if (canvas_) canvas_->SetEnabled(true);
    } else {
        // Reverse of the order above: the canvas goes off before its node does.
        if (canvas_) canvas_->SetEnabled(false);
        node().SetActive(false);
    }
}

bool UILayer::HasAnyActivePopups() const {
    std::vector<IUIPopup*> popups;
    node().GetComponentsInChildren(popups);
    for (const IUIPopup* popup : popups)
        if (popup->IsActive()) return true;
    return false;
}

}  // namespace Orvex::UI
