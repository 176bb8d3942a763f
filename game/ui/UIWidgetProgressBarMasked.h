#pragma once

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/UIWidgetProgressBar.h"

namespace Gravlo::UI {

// Shows the value as the fill amount of a filled image.
class UIWidgetProgressBarMasked final : public UIWidgetProgressBar {
public:
    // Authored; when unset, the image on the node of the first mask at or below the widget.
    Engine::Ref<Engine::UI::Image> imgMask;

    // Clamped to 0..1.
    void SetValue(float newValue) override;
    float GetValue() const override;

private:
    void Awake() override;
};

}  // namespace Gravlo::UI
