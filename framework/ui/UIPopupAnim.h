#pragma once

#include "framework/ui/UIElementAnim.h"
#include "framework/ui/UIPopupCore.h"

namespace Orvex::UI {

// A popup that hides through its animation; subclasses may take over the close-button click.
class UIPopupAnim : public UIPopupCore<UIElementAnim> {
protected:
    UIPopupAnim() = default;
};

}  // namespace Orvex::UI
