#pragma once

#include "game/ui/UIPopupMap.h"
#include "game/ui/UIWidgetButtonOpening.h"

namespace Gravlo::UI {

// The HUD's chapter map button.
class UIWidgetButtonMap final : public UIWidgetButtonOpening<UIPopupMap> {};

}  // namespace Gravlo::UI
