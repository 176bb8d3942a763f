#pragma once

#include "engine/Node.h"
#include "engine/ui/RectLayout.h"
#include "game/ui/UIWidgetSkinResults.h"

namespace Gravlo::Content {

// The win popup's skin-collecting bar: a mystery-ball icon, the bar and its percentage.
UI::UIWidgetSkinResults& AddSkinResults(Engine::Node& parent, const Engine::UI::RectLayout& layout);

}  // namespace Gravlo::Content
