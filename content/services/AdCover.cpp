/*
 * Supplies the cover for the engine's full-screen video: a caption and a function that draws the
 * art. The engine is handed a pointer to that function, which lays its shapes out from the frame
 * passed to each call.
 */
#include "content/services/AdCover.h"

#include "engine/FullScreenVideo.h"
#include "engine/render/DrawCommand.h"

namespace Gravlo::Content {

namespace {

using Engine::Render::Color;
using Engine::Render::Fill;
using Engine::Render::ShapeCommand;
using Engine::Render::ShapeKind;

ShapeCommand AdCoverShape(ShapeKind kind, Engine::Render::Rect bounds, Fill fill, float cornerRadius = 0) {
    ShapeCommand shape;
    shape.kind = kind;
    shape.bounds = bounds;
    shape.fill = fill;
    shape.cornerRadius = cornerRadius;
    return shape;
}

// The skins' trailer: the game's blue-to-violet with a play mark.
void DrawSkinsTrailer(const Engine::Render::Rect& frame, Engine::Render::DrawList& out) {
    out.Add(AdCoverShape(ShapeKind::RoundedRect, frame,
                         Fill::Vertical(Color::FromRgb(0x5B7CFF), Color::FromRgb(0x3A2A6B)), 36));
    const Engine::Vec2 c = frame.center();
    // The disc is 220 units across whatever the frame's size; only its position follows the frame.
    out.Add(AdCoverShape(ShapeKind::Ellipse, {c.x - 110, c.y - 110, 220, 220},
                         Fill::Solid(Color::White().WithAlpha(0.18f))));
    ShapeCommand play =
        AdCoverShape(ShapeKind::Polygon, {c.x - 40, c.y - 60, 110, 120}, Fill::Solid(Color::White()));
    // These corners span the same box as the bounds above, so change both together. The tip
    // reaches 70 right and the flat edge 40 left, which puts the triangle's centroid, (-40 - 40 +
    // 70) / 3, about 3 units left of the disc's centre.
    play.points = {{c.x - 40, c.y - 60}, {c.x + 70, c.y}, {c.x - 40, c.y + 60}};
    out.Add(std::move(play));
}

}  // namespace

void RegisterAdCover() {
    Engine::FullScreenVideo::Cover cover;
    cover.caption = "GRAVLO SKINS";
    cover.art = &DrawSkinsTrailer;
    Engine::FullScreenVideo::SetCover(std::move(cover));
}

}  // namespace Gravlo::Content
