/*
 * Measures with the installed function or else the layout estimate, giving empty text zero width.
 */
#include "engine/ui/TextMetrics.h"

#include "engine/ui/Text.h"

namespace Engine::UI {

float TextMetrics::Width(std::string_view text, float fontSize) {
    if (text.empty()) return 0;
    return measure_ ? measure_(text, fontSize) : Text::MeasureWidth(text, fontSize);
}

}  // namespace Engine::UI
