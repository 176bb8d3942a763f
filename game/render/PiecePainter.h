#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "game/gameplay/PieceKind.h"
#include "game/render/ScreenBox.h"

namespace Gravlo::Render {

using Gameplay::PieceKind;

// The stage's pieces and the guides that make them readable.
namespace PiecePainter {

// One piece in its colours; `alpha` fades it (a won stage's picture), `flash` (0..1) whitens it.
void Draw(Engine::Render::DrawList& out, PieceKind kind, const ScreenBox& box, double now, float alpha = 1,
          float flash = 0);

// A blinking hazard while it is off: its outline only, faint, never the hazard's fill; `warming` (0..1)
// brightens it as its switch-on nears.
void DrawSwitchedOff(Engine::Render::DrawList& out, const ScreenBox& box, float warming);

// A speed band: a calm wash with chevrons pointing the way the ball is pushed, down when it sinks
// faster (factor above 1), up when slower.
void DrawSpeedBand(Engine::Render::DrawList& out, const ScreenBox& box, float factor);

// A key star's link to what it opens: a dotted gold thread and a small key beside the star.
void DrawKeyLink(Engine::Render::DrawList& out, Engine::Vec2 star, Engine::Vec2 target);

// A moving hazard's path: a thin dotted line between its two rest points.
void DrawPath(Engine::Render::DrawList& out, Engine::Vec2 from, Engine::Vec2 to);

// A turning piece: the disc its arms sweep, faint, a wedge ahead of each arm showing where it will be
// over the next moment, and the hub it turns about. Angles are on screen (radians, y down); `turn` is
// the rate on screen in radians per second.
struct RotorGuide {
    Engine::Vec2 hub;
    float reach = 0;                // pixels from the hub to the farthest point of an arm
    std::vector<float> armAngles;   // the direction of each arm's middle from the hub
    std::vector<float> armReaches;  // and how far that arm reaches
    float turn = 0;
};
void DrawRotorGuide(Engine::Render::DrawList& out, const RotorGuide& guide);
void DrawRotorHub(Engine::Render::DrawList& out, const RotorGuide& guide);

}  // namespace PiecePainter

}  // namespace Gravlo::Render
