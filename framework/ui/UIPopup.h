#pragma once

#include "framework/ui/UIElement.h"
#include "framework/ui/UIPopupCore.h"

namespace Orvex::UI {

// A popup that hides at once; its close buttons hide it.
class UIPopup : public UIPopupCore<UIElement> {
protected:
    UIPopup() = default;
};

}  // namespace Orvex::UI
