#pragma once

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "game/skins/SkinPattern.h"

namespace Gravlo::Skins {

// The picture of a skin on the ball: a base colour, an accent colour and the pattern the accent
// draws. The ball is drawn from shapes, so this is all a skin needs to look distinct.
struct SkinLook {
    Engine::Render::Color base = Engine::Render::Color::White();
    Engine::Render::Color accent = Engine::Render::Color::Black();
    SkinPattern pattern = SkinPattern::Solid;

    // Draws the ball as a disc of `radius` around `center` (reference pixels), its pattern turned by
    // `rollDegrees` so the ball can be seen rolling; the shine stays put.
    void Emit(Engine::Render::DrawList& out, Engine::Vec2 center, float radius, float rollDegrees) const;

    friend bool operator==(const SkinLook&, const SkinLook&) = default;
};

}  // namespace Gravlo::Skins
