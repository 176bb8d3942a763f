#pragma once

#include <optional>
#include <typeindex>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/ui/UIControllerBase.h"
#include "framework/ui/UIElement.h"

namespace Orvex::UI {

// Shows elements through the UI controller and remembers the type of the one shown before.
class UIManagerBase : public Engine::Component {
public:
    // A show that fails leaves both the current and the previous element as they were.
    template <class T>
    T* ShowElement() {
        const std::optional<std::type_index> current = CurrentType();
        T* element = uiController().template ShowElement<T>();
        if (current) uiElementPreviousType = current;
        uiElementCurrent = element;
        return element;
    }
    bool HasPreviousElement() const { return uiElementPreviousType.has_value(); }
    // Fails with "Previous element is absent!" when nothing was shown before the current element.
    void ShowPreviousElement();

protected:
    UIManagerBase() = default;
    virtual UIControllerBase& uiController() const = 0;

    std::optional<std::type_index> uiElementPreviousType;
    Engine::Ref<UIElement> uiElementCurrent;

private:
    std::optional<std::type_index> CurrentType() const;
};

}  // namespace Orvex::UI
