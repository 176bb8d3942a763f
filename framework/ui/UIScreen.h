#pragma once

#include "framework/ui/UIElement.h"

namespace Orvex::UI {

// Base of full-layer screens.
class UIScreen : public UIElement {
protected:
    UIScreen() = default;
};

}  // namespace Orvex::UI
