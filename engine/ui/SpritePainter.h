#pragma once

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace Engine::UI {

// A picture the sprite shapes cannot make, drawn by code of its own into the rectangle that shows it.
class SpritePainter {
public:
    virtual ~SpritePainter() = default;
    // Every colour multiplied by `tint`; lengths follow `scale`, as for the other sprite shapes.
    virtual void Paint(Render::DrawList& out, const Render::Rect& rect, Render::Color tint,
                       float scale) const = 0;
};

}  // namespace Engine::UI
