/*
 * Clamps the value and draws it as the image's fill, keeping a copy in m_value that answers
 * GetValue when there is no image.
 */
#include "game/ui/UIWidgetProgressBarMasked.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/Mask.h"

namespace Gravlo::UI {

void UIWidgetProgressBarMasked::Awake() {
    if (!imgMask)
        if (const Engine::UI::Mask* mask = node().GetComponentInChildren<Engine::UI::Mask>(true))
            imgMask = mask->GetComponent<Engine::UI::Image>();
    // Comes after the image lookup, or the authored value would not reach an image found there.
    SetValue(m_value);
}

void UIWidgetProgressBarMasked::SetValue(float newValue) {
    const float clamped = std::clamp(newValue, 0.0f, 1.0f);
    if (imgMask) imgMask->SetFillAmount(clamped);
    m_value = clamped;
}

float UIWidgetProgressBarMasked::GetValue() const {
    return imgMask ? imgMask->fillAmount() : m_value;
}

}  // namespace Gravlo::UI
