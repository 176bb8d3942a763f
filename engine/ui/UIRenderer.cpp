/*
 * Appends the UI to a draw list by walking it with a visitor. Clips are pushed and popped as the
 * walk opens and closes them, so graphics land between the right pairs.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/ui/UITraversal.h"

namespace Engine::UI::UIRenderer {

namespace {

class Emitter final : public UITraversal::Visitor {
public:
    explicit Emitter(Render::DrawList& out) : out_(out) {}

    void VisitGraphic(const UITraversal::GraphicVisit& visit) override {
        // Hidden mask graphics and empty rectangles emit nothing, but the walk still visits their
        // children.
        if (!visit.drawn || visit.placement.rect.empty()) return;
        if (visit.clip && visit.clip->Intersect(visit.placement.rect).empty()) return;  // masked away
        visit.graphic.Emit(out_, visit.placement);
    }
    void BeginClip(const Render::Rect& rect) override { out_.PushClip(rect); }
    void EndClip() override { out_.PopClip(); }

private:
    Render::DrawList& out_;
};

}  // namespace

void AppendTo(Render::DrawList& out) {
    Emitter emitter(out);
    UITraversal::Walk(emitter);
}

Render::DrawList Build() {
    Render::DrawList list;
    AppendTo(list);
    return list;
}

}  // namespace Engine::UI::UIRenderer
