/*
 * Supplies the hint's text to the base notice, which decides when it appears and fades.
 */
#include "game/ui/UIWidgetStageHint.h"

#include <string>

#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::UI {

bool UIWidgetStageHint::Prepare(const Gameplay::StageObject* stage) {
    const std::string description = stage && stage->info() ? stage->info()->GetDescription() : std::string();
    // Returning before the label is written leaves the previous text intact while the base fades
    // it.
    if (description.empty()) return false;
    if (textHint) textHint->text = Engine::UI::Text::Wrap(description, textHint->fontSize, wrapWidth);
    return true;
}

}  // namespace Gravlo::UI
