#pragma once

namespace Orvex::UI {

// What a layer and the controller ask of a popup.
class IUIPopup {
public:
    virtual ~IUIPopup() = default;
    virtual bool IsActive() const = 0;
    virtual bool IsPreCached() const = 0;
};

}  // namespace Orvex::UI
