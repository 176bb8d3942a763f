#include "engine/ui/UIRaycast.h"

#include "engine/ui/UITraversal.h"

namespace Engine::UI::UIRaycast {

namespace {

// Drawing order runs bottom to top, so the last hit seen is the top-most one.
class TopHit final : public UITraversal::Visitor {
public:
    explicit TopHit(Vec2 point) : point_(point) {}

    void VisitGraphic(const UITraversal::GraphicVisit& visit) override {
        if (!visit.hittable || !visit.graphic.raycastTarget) return;
        if (!visit.placement.rect.Contains(point_)) return;
        if (visit.clip && !visit.clip->Contains(point_)) return;
        hit_ = &visit.graphic;
    }

    const Graphic* hit() const { return hit_; }

private:
    Vec2 point_;
    const Graphic* hit_ = nullptr;
};

}  // namespace

const Graphic* TopGraphicAt(Vec2 point) {
    TopHit visitor(point);
    UITraversal::Walk(visitor);
    return visitor.hit();
}

}  // namespace Engine::UI::UIRaycast
