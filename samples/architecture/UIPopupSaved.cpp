#include "UIPopupSaved.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UITraversal.h"

namespace Orvex::Samples::Architecture {

void UIPopupSaved::ShowSaved(const std::string& text) {
    savedLabel->text = text;
    // A long text gets a smaller size rather than running out of its box.
    const float size = savedLabel->fontSize;
    const auto box = Engine::UI::UITraversal::LayoutRectOf(savedLabel->node());
    const float width = Engine::UI::TextMetrics::Width(text, size);
    if (box && width > box->width) savedLabel->fontSize = size * box->width / width;
}

}  // namespace Orvex::Samples::Architecture
