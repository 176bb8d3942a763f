#pragma once

#include "framework/ui/UIElement.h"

namespace Orvex::UI {

// Base of the parts placed inside screens and popups.
class UIWidget : public UIElement {
protected:
    UIWidget() = default;
};

}  // namespace Orvex::UI
