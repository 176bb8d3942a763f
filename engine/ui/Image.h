#pragma once

#include <optional>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

// A coloured rectangle, or a sprite tinted by the colour, shown from the left up to the fill amount.
class Image final : public Graphic {
public:
    explicit Image(Render::Color color = Render::Color::White(), std::optional<Sprite> sprite = std::nullopt)
        : Graphic(color, true), sprite(std::move(sprite)) {}

    std::optional<Sprite> sprite;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    void Emit(Render::DrawList& out, const Placement& placement) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace Engine::UI
