#pragma once

#include <typeindex>

#include "engine/Routine.h"

namespace Orvex::UI {

class UIElement;

// The scene's UI controller as the rest of the system sees it.
class IUIController {
public:
    virtual ~IUIController() = default;

    // Starts loading and pre-caching the UI elements; the scene's initialisation waits on it.
    virtual Engine::RoutineHandle InitializeAsync() = 0;

    // Shows the element of type T, reusing a pre-cached instance or creating one.
    template <class T>
    T* ShowElement() {
        return dynamic_cast<T*>(ShowElementOfType(typeid(T)));
    }

protected:
    virtual UIElement* ShowElementOfType(std::type_index type) = 0;
};

}  // namespace Orvex::UI
