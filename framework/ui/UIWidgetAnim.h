#pragma once

#include "framework/ui/UIElementAnim.h"

namespace Orvex::UI {

// Base of animated widgets.
class UIWidgetAnim : public UIElementAnim {
protected:
    UIWidgetAnim() = default;
};

}  // namespace Orvex::UI
