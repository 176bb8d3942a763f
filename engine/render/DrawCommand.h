#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/TextAlign.h"

namespace Engine::Render {

// The commands of a frame. Every coordinate is in reference pixels (1080×1920, origin top-left, y
// down); world shapes arrive here already through the camera, so a back end only scales the
// reference frame to its window.

enum class ShapeKind { Rect, RoundedRect, Ellipse, Polygon };

// A solid colour, or a vertical gradient from the top of the shape's bounds to the bottom.
struct Fill {
    Color top;
    Color bottom;

    static Fill Solid(Color color) { return {color, color}; }
    static Fill Vertical(Color top, Color bottom) { return {top, bottom}; }
    bool isGradient() const { return top != bottom; }

    friend bool operator==(const Fill&, const Fill&) = default;
};

// A filled shape with an optional outline that lies inside its bounds.
struct ShapeCommand {
    ShapeKind kind = ShapeKind::Rect;
    Rect bounds;               // the ellipse is inscribed in it; a polygon's points lie within it
    float cornerRadius = 0;    // RoundedRect
    std::vector<Vec2> points;  // Polygon, closed, in order
    Fill fill = Fill::Solid(Color::White());
    Color outlineColor = Color::Clear();
    float outlineThickness = 0;  // 0: no outline
};

struct TextCommand {
    std::string text;  // UTF-8, '\n' breaks lines
    Rect bounds;
    float size = 48;  // font size in reference pixels
    Color color = Color::White();
    TextAlign align;
    bool shadow = false;
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset;
};

// Clips everything up to the matching pop. The rect is already the overlap with the enclosing clips,
// so a back end sets it as its clip and restores the previous one on the pop.
struct ClipPushCommand {
    Rect rect;
};
struct ClipPopCommand {};

using DrawCommand = std::variant<ShapeCommand, TextCommand, ClipPushCommand, ClipPopCommand>;

}  // namespace Engine::Render
