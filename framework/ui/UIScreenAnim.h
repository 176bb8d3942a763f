#pragma once

#include "framework/ui/UIElementAnim.h"

namespace Orvex::UI {

// Base of animated screens.
class UIScreenAnim : public UIElementAnim {
protected:
    UIScreenAnim() = default;
};

}  // namespace Orvex::UI
