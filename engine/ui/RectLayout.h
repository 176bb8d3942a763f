#pragma once

#include "engine/Math.h"
#include "engine/render/Rect.h"

namespace Engine::UI {

// Where a UI rectangle sits inside its parent's, in reference pixels of the portrait frame (1080 wide,
// 1920 or taller: Screen).
// Every normalised point — anchors and pivot — counts from the parent's top-left corner with y growing
// downwards: (0,0) is top-left, (1,1) bottom-right. So a positive anchoredPosition.y moves down.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;     // the pivot's offset from the anchors' reference point
    Vec2 sizeDelta{100, 100};  // size beyond the span between the anchors

    friend bool operator==(const RectLayout&, const RectLayout&) = default;

    // The rectangle inside `parent`: the anchors span anchorMin..anchorMax of it, the size is that span
    // plus sizeDelta, and the pivot lands at the anchors' point (interpolated by the pivot) plus
    // anchoredPosition.
    Render::Rect Resolve(const Render::Rect& parent) const;

    // Fills the parent, minus margins.
    static RectLayout Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A fixed size whose pivot sits at `anchor` (normalised) of the parent, moved by `offset`.
    static RectLayout At(Vec2 anchor, Vec2 size, Vec2 offset = {});
};

}  // namespace Engine::UI
