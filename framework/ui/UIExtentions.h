#pragma once

#include "engine/ui/Button.h"

namespace Orvex::Architecture::Extentions {

// Button click handlers by (object, method), so a later RemoveListener naming the same pair detaches
// the handler that AddListener attached.
class UIExtentions {
public:
    template <class T, class Method>
    static void AddListener(Engine::UI::Button& button, T* target, Method method) {
        button.onClick.Subscribe(target, method);
    }
    template <class T, class Method>
    static void RemoveListener(Engine::UI::Button& button, T* target, Method method) {
        button.onClick.Unsubscribe(target, method);
    }
};

}  // namespace Orvex::Architecture::Extentions
