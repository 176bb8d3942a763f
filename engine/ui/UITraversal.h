#pragma once

#include <optional>

#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class Node;
}

namespace Engine::UI {

// Walks the UI of the active scene in drawing order: canvases by sorting order, then hierarchy order;
// inside a canvas a node's graphics before its children, later siblings after (so on top of) earlier
// ones. Inactive nodes, disabled graphics and everything below a disabled canvas are skipped.
class UITraversal {
public:
    struct GraphicVisit {
        const Graphic& graphic;
        Graphic::Placement placement;
        std::optional<Render::Rect> clip;  // the masks above it, intersected
        bool drawn;                        // false for a mask's hidden graphic
        bool hittable;                     // its canvas has an enabled raycaster
    };

    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void VisitGraphic(const GraphicVisit& visit) = 0;
        // Around the children of a mask; the rect is already intersected with the open clips.
        virtual void BeginClip(const Render::Rect& /*rect*/) {}
        virtual void EndClip() {}
    };

    static void Walk(Visitor& visitor);

    // The node's rectangle on screen, or none when no canvas is above it.
    static std::optional<Render::Rect> ScreenRectOf(const Node& node);
    // The same before the local scales above it: the rectangle its layout gives it.
    static std::optional<Render::Rect> LayoutRectOf(const Node& node);
};

}  // namespace Engine::UI
