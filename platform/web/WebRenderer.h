#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/IRenderBackend.h"
#include "platform/web/WebScreen.h"

namespace Platform::Web {

// Paints a draw list on the page's canvas with Canvas 2D. The list is packed into one float buffer
// and one UTF-8 string blob and handed to host.js (OrvexHost.drawFrame) once per frame, which
// letterboxes the reference frame into the canvas and replays it. The layout of the buffer:
//   header: canvas width, height, scale, offset x, offset y (device pixels), shake x, y (reference),
//           the reference frame's height
//   then per command an opcode and its operands (kOp* below, mirrored in host.js).
class WebRenderer final : public Engine::Render::IRenderBackend {
public:
    enum Op {
        kOpRect = 0,         // + shape operands
        kOpRoundedRect = 1,  // + shape operands
        kOpEllipse = 2,      // + shape operands
        kOpPolygon = 3,      // + shape operands, point count, x/y pairs
        kOpText = 4,         // x y w h size rgba halign valign shadow shadow-rgba shadow-dx dy offset length
        kOpClipPush = 5,     // x y w h
        kOpClipPop = 6,
    };
    // Shape operands: x y w h radius top-rgba bottom-rgba outline-rgba outline-thickness.

    explicit WebRenderer(const WebScreen& screen) : screen_(screen) {}

    // Moves the picture (not the bars) by this many reference pixels: the vibration stand-in.
    void SetShake(Engine::Vec2 offset) { shake_ = offset; }
    void Draw(const Engine::Render::DrawList& list) override;

private:
    void Encode(const Engine::Render::DrawList& list);

    const WebScreen& screen_;
    Engine::Vec2 shake_;
    std::vector<float> buffer_;
    std::string strings_;
};

}  // namespace Platform::Web
