/*
 * Remembers the last element by its concrete type, not by pointer, so it can be shown again after
 * that instance is destroyed.
 */
#include "framework/ui/UIManagerBase.h"

#include <stdexcept>

namespace Orvex::UI {

void UIManagerBase::RememberCurrent() {
    // With no live current element, the type remembered earlier is kept.
    if (const UIElement* current = uiElementCurrent.get()) uiElementPreviousType = typeid(*current);
}

void UIManagerBase::ShowPreviousElement() {
    if (!uiElementPreviousType) throw std::runtime_error("Previous element is absent!");
    uiController().ShowElement(*uiElementPreviousType);
}

}  // namespace Orvex::UI
