#pragma once

#include "framework/ui/UIScreen.h"

namespace Gravlo::UI {

// The heads-up display during play; its template holds the HUD's widgets.
class UIScreenGameplay final : public Orvex::UI::UIScreen {};

}  // namespace Gravlo::UI
