#pragma once

#include "engine/ui/Graphic.h"
#include "game/skins/SkinLook.h"

namespace Gravlo::UI {

// Draws a skin's look as a ball filling its rectangle. The UI ignores rotation, so the turn of the
// node about its vertical axis shows as the pattern turning.
class UISkinGraphic final : public Engine::UI::Graphic {
public:
    explicit UISkinGraphic(Skins::SkinLook look)
        : Graphic(Engine::Render::Color::White(), false), look(look) {}

    Skins::SkinLook look;

    void Emit(Engine::Render::DrawList& out, const Placement& placement) const override;
};

}  // namespace Gravlo::UI
