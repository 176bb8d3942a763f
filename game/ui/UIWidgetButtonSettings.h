#pragma once

#include "game/ui/UIPopupSettings.h"
#include "game/ui/UIWidgetButtonOpening.h"

namespace Gravlo::UI {

// The HUD's settings button.
class UIWidgetButtonSettings final : public UIWidgetButtonOpening<UIPopupSettings> {};

}  // namespace Gravlo::UI
