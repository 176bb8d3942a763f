#pragma once

#include "framework/ui/UIPopupAnim.h"

namespace Gravlo::UI {

// A notice that no video could be had; closes through its close button. Nothing asks for it yet.
class UIPopupADLoadFailed final : public Orvex::UI::UIPopupAnim {};

}  // namespace Gravlo::UI
