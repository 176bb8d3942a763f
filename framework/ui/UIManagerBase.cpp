/*
 * Recalls elements by their runtime type rather than by pointer.
 */
#include "framework/ui/UIManagerBase.h"

#include <stdexcept>

namespace Orvex::UI {

std::optional<std::type_index> UIManagerBase::CurrentType() const {
    // Dereferencing makes typeid yield the concrete class, which the controller's maps use as key.
    if (const UIElement* current = uiElementCurrent.get()) return std::type_index(typeid(*current));
    return std::nullopt;
}

void UIManagerBase::ShowPreviousElement() {
    if (!uiElementPreviousType) throw std::runtime_error("Previous element is absent!");
    uiController().ShowElement(*uiElementPreviousType);
}

}  // namespace Orvex::UI
