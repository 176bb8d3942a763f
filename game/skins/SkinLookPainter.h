#pragma once

#include <algorithm>

#include "engine/ui/SpritePainter.h"
#include "game/skins/SkinLook.h"

namespace Gravlo::Skins {

// A skin's ball as a UI picture: the list's tiles show the very pattern the ball wears.
class SkinLookPainter final : public Engine::UI::SpritePainter {
public:
    explicit SkinLookPainter(SkinLook look) : look_(look) {}

    void Paint(Engine::Render::DrawList& out, const Engine::Render::Rect& rect, Engine::Render::Color tint,
               float /*scale*/) const override {
        SkinLook tinted = look_;
        tinted.base = tinted.base * tint;
        tinted.accent = tinted.accent * tint;
        tinted.Emit(out, rect.center(), std::min(rect.width, rect.height) * 0.5f, 0);
    }

private:
    SkinLook look_;
};

}  // namespace Gravlo::Skins
