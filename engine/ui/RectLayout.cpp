/*
 * Works out a UI rectangle from its parent's, and builds two common layouts as plain values for
 * Resolve to turn into rectangles.
 */
#include "engine/ui/RectLayout.h"

namespace Engine::UI {

Render::Rect RectLayout::Resolve(const Render::Rect& parent) const {
    const Vec2 origin{parent.x, parent.y};
    const Vec2 min{origin.x + anchorMin.x * parent.width, origin.y + anchorMin.y * parent.height};
    const Vec2 max{origin.x + anchorMax.x * parent.width, origin.y + anchorMax.y * parent.height};
    const Vec2 size{max.x - min.x + sizeDelta.x, max.y - min.y + sizeDelta.y};
    const Vec2 reference{min.x + (max.x - min.x) * pivot.x, min.y + (max.y - min.y) * pivot.y};
    const Vec2 pivotAt = reference + anchoredPosition;
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

RectLayout RectLayout::Stretch(float left, float top, float right, float bottom) {
    RectLayout layout;
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    layout.sizeDelta = {-(left + right), -(top + bottom)};
    // In a parent 1000 wide, left 10 and right 20 give a width of 970 and move the centre from 500
    // to 495, so the left edge is 495 - 485 = 10.
    layout.anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    return layout;
}

RectLayout RectLayout::At(Vec2 anchor, Vec2 size, Vec2 offset) {
    RectLayout layout;
    // Equal anchors span nothing, which makes sizeDelta the whole size.
    layout.anchorMin = layout.anchorMax = layout.pivot = anchor;
    layout.sizeDelta = size;
    layout.anchoredPosition = offset;
    return layout;
}

}  // namespace Engine::UI
