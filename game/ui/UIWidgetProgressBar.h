#pragma once

#include "framework/ui/UIWidget.h"

namespace Gravlo::UI {

// A bar showing a value from 0 to 1; how it shows it is up to the subclass.
class UIWidgetProgressBar : public Orvex::UI::UIWidget {
public:
    float value() const { return GetValue(); }
    virtual void SetValue(float newValue) = 0;
    virtual float GetValue() const = 0;

    // Authored; shown once the bar is created.
    float m_value = 1.0f;

protected:
    UIWidgetProgressBar() = default;
};

}  // namespace Gravlo::UI
