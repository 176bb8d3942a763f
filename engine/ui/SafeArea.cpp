/*
 * Fits the node's RectTransform to the screen insets, either by replacing its layout or by
 * shifting it from the position saved in Awake.
 */
#include "engine/ui/SafeArea.h"

#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void SafeArea::Awake() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) rect = &node().AddComponent<RectTransform>(RectLayout::Stretch());
    authoredPosition_ = rect->layout.anchoredPosition;
}

void SafeArea::Apply() {
    const Screen::Insets& insets = Screen::insets();
    RectLayout& layout = GetComponent<RectTransform>()->layout;
    if (mode == Mode::Fill) {
        layout = RectLayout::Stretch(insets.left, insets.top, insets.right, insets.bottom);
        return;
    }
    // Added to the saved position, not the current one, or the node would drift further each
    // frame. Insets of 100 above and 40 below move it down by 30.
    layout.anchoredPosition =
        authoredPosition_ + Vec2{(insets.left - insets.right) * 0.5f, (insets.top - insets.bottom) * 0.5f};
}

}  // namespace Engine::UI
