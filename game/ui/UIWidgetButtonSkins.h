#pragma once

#include "game/ui/UIPopupSkins.h"
#include "game/ui/UIWidgetButtonOpening.h"

namespace Gravlo::UI {

// The HUD's skins button.
class UIWidgetButtonSkins final : public UIWidgetButtonOpening<UIPopupSkins> {};

}  // namespace Gravlo::UI
