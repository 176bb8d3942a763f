#pragma once

#include "framework/ui/UIPopupAnim.h"

namespace Gravlo::UI {

// The settings popup: sound, vibration and the privacy policy. Its template and controls come with
// the settings screen; until then a request for it finds no template.
class UIPopupSettings final : public Orvex::UI::UIPopupAnim {};

}  // namespace Gravlo::UI
