/*
 * Answers which graphic lies under a point from a cached list of targets. TopAt first asks Current
 * whether the values copied during the last walk still hold, and calls Rebuild if one differs.
 * Then it searches the targets, or repeats the last answer for an unmoved point.
 */
#include "engine/ui/UIHitList.h"

#include <algorithm>
#include <utility>

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITraversal.h"

namespace Engine::UI {

namespace {

// Lets a lambda serve as the visitor; clip calls are ignored, as each visit carries its own clip.
template <class F>
class GraphicVisitor final : public UITraversal::Visitor {
public:
    explicit GraphicVisitor(F visit) : visit_(std::move(visit)) {}
    void VisitGraphic(const UITraversal::GraphicVisit& visit) override { visit_(visit); }

private:
    F visit_;
};

}  // namespace

const Graphic* UIHitList::TopAt(Vec2 point) {
    if (!Current()) {
        Rebuild();
    } else if (lastPoint_ == point) {
        return lastHit_;
    }
    lastPoint_ = point;
    lastHit_ = nullptr;
    // Targets are stored in drawing order, so the search runs backwards to meet the top-most
    // first.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!it->rect.Contains(point) || (it->clip && !it->clip->Contains(point))) continue;
        lastHit_ = it->graphic;
        break;
    }
    return lastHit_;
}

bool UIHitList::Current() const {
    // Compared before the stored pointers are followed, because they belong to the structure that
    // was walked.
    if (!built_ || structure_ != Node::structureVersion()) return false;
    for (const NodeRead& read : nodes_) {
        if (read.node->transform().localScale() != read.scale) return false;
        if (read.rect && read.rect->layout != read.layout) return false;
    }
    for (const FlagRead& read : flags_)
        if (read.graphic->raycastTarget != read.raycastTarget) return false;
    for (const CanvasRead& read : canvases_)
        if (read.canvas->sortingOrder != read.sortingOrder ||
            read.canvas->overrideSorting != read.overrideSorting)
            return false;
    return true;
}

void UIHitList::Rebuild() {
    targets_.clear();
    nodes_.clear();
    flags_.clear();
    canvases_.clear();
    for (const Canvas* canvas : Canvas::enabledCanvases())
        canvases_.push_back({canvas, canvas->sortingOrder, canvas->overrideSorting});
    GraphicVisitor collector([this](const UITraversal::GraphicVisit& visit) {
        if (!visit.hittable) return;
        // Recorded even when the flag is off, so that switching it on later is noticed and causes
        // a rebuild.
        flags_.push_back({&visit.graphic, visit.graphic.raycastTarget});
        if (!visit.graphic.raycastTarget) return;
        targets_.push_back({&visit.graphic, visit.placement.rect, visit.clip});
        ReadAncestors(visit.graphic.node());
    });
    UITraversal::Walk(collector);
    structure_ = Node::structureVersion();
    built_ = true;
}

// A target's rectangle follows from the layouts and scales of its node and every node above it.
void UIHitList::ReadAncestors(const Node& node) {
    for (const Node* at = &node; at; at = at->parent()) {
        // Targets often share ancestors, and each node is stored once. An earlier pass that stored
        // this node went on up to the root.
        const bool read =
            std::any_of(nodes_.begin(), nodes_.end(), [at](const NodeRead& r) { return r.node == at; });
        if (read) return;  // and so is everything above it
        const auto* rect = at->GetComponent<RectTransform>();
        nodes_.push_back({at, rect, rect ? rect->layout : RectLayout{}, at->transform().localScale()});
    }
}

}  // namespace Engine::UI
