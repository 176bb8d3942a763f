#pragma once

namespace Orvex::UI {

// Anything the UI controller can show.
class IUIElement {
public:
    virtual ~IUIElement() = default;
    virtual void Show() = 0;
};

}  // namespace Orvex::UI
