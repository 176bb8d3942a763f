#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0 : Clamp01(amount);
}

void Image::Emit(Render::DrawList& out, const Placement& placement) const {
    const Render::Color tint = color.WithAlpha(color.a * placement.alpha);
    if (tint.a <= 0 || fillAmount_ <= 0) return;
    const Render::Rect& rect = placement.rect;
    // A partial fill cuts the full picture, so rounded ends keep their shape on the filled side.
    const bool partial = fillAmount_ < 1;
    if (partial) out.PushClip({rect.x, rect.y, rect.width * fillAmount_, rect.height});
    if (sprite) {
        sprite->Emit(out, rect, tint, std::min(placement.scale.x, placement.scale.y));
    } else {
        Render::ShapeCommand shape;
        shape.bounds = rect;
        shape.fill = Render::Fill::Solid(tint);
        out.Add(std::move(shape));
    }
    if (partial) out.PopClip();
}

}  // namespace Engine::UI
