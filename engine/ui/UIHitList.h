#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/RectLayout.h"

namespace Engine {
class Node;
}

namespace Engine::UI {

class Canvas;
class Graphic;
class RectTransform;

// The graphics a pointer can hit, bottom to top, with their rectangles on screen: worked out by one
// walk of the UI and kept while the UI stays as it was. It does while the scene's make-up does
// (Node::structureVersion) and while none of the plain values the walk read has been written since:
// the layout and scale of every node above a target, the graphics' raycast-target flags and the
// canvases' sorting. A pointer that has not moved gets the last answer again.
class UIHitList {
public:
    // The top-most target under the point, or nullptr.
    const Graphic* TopAt(Vec2 point);

private:
    struct Target {
        const Graphic* graphic;
        Render::Rect rect;
        std::optional<Render::Rect> clip;
    };
    struct NodeRead {
        const Node* node;
        const RectTransform* rect;  // none on a node without one
        RectLayout layout;
        Vec3 scale;
    };
    struct FlagRead {
        const Graphic* graphic;
        bool raycastTarget;
    };
    struct CanvasRead {
        const Canvas* canvas;
        int sortingOrder;
        bool overrideSorting;
    };

    bool Current() const;
    void Rebuild();
    void ReadAncestors(const Node& node);

    std::uint64_t structure_ = 0;
    bool built_ = false;
    std::vector<Target> targets_;
    std::vector<NodeRead> nodes_;
    std::vector<FlagRead> flags_;
    std::vector<CanvasRead> canvases_;
    std::optional<Vec2> lastPoint_;
    const Graphic* lastHit_ = nullptr;
};

}  // namespace Engine::UI
