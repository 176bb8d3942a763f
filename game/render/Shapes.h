#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

// The world's drawing primitives, in reference pixels.
namespace Gravlo::Render::Shapes {

void Polygon(Engine::Render::DrawList& out, std::vector<Engine::Vec2> points, Engine::Render::Fill fill,
             Engine::Render::Color rim = Engine::Render::Color::Clear(), float rimWidth = 0);
void Circle(Engine::Render::DrawList& out, Engine::Vec2 center, float radius, Engine::Render::Color color);
void Ring(Engine::Render::DrawList& out, Engine::Vec2 center, float radius, float width,
          Engine::Render::Color color);
// A straight stroke of `width` pixels from a to b.
void Segment(Engine::Render::DrawList& out, Engine::Vec2 a, Engine::Vec2 b, float width,
             Engine::Render::Color color);
// A pie slice from angle `from` to `to` (radians, screen orientation: y down, so positive turns
// clockwise on screen).
void Wedge(Engine::Render::DrawList& out, Engine::Vec2 center, float radius, float from, float to,
           Engine::Render::Color color);
// A five-pointed star's outline, its first point straight up.
std::vector<Engine::Vec2> StarPoints(Engine::Vec2 center, float outer, float inner);

}  // namespace Gravlo::Render::Shapes
