#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace Engine::UI {

// Something a canvas draws and a pointer can hit: a rectangle on the node's RectTransform.
class Graphic : public Component {
public:
    // Where the canvas puts the graphic this frame.
    struct Placement {
        Render::Rect rect;  // on screen, in reference pixels
        float alpha = 1;    // the canvas groups above, multiplied
        Vec2 scale{1, 1};   // accumulated local scale, for lengths such as font size
    };

    Render::Color color = Render::Color::White();
    bool raycastTarget;  // whether pointers hit it (also when fully transparent)

    virtual void Emit(Render::DrawList& out, const Placement& placement) const = 0;

protected:
    explicit Graphic(Render::Color color, bool raycastTarget) : color(color), raycastTarget(raycastTarget) {}
};

}  // namespace Engine::UI
