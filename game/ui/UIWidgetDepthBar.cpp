#include "game/ui/UIWidgetDepthBar.h"

#include "engine/Node.h"
#include "game/gameplay/StageInteractor.h"

namespace Gravlo::UI {

namespace {

// Keeps the child's size and puts its centre at `depth` down the bar.
void CentreAt(Engine::UI::RectTransform& child, float depth) {
    child.layout.anchorMin = {0.5f, depth};
    child.layout.anchorMax = {0.5f, depth};
    child.layout.pivot = {0.5f, 0.5f};
    child.layout.anchoredPosition = {};
}

}  // namespace

void UIWidgetDepthBar::Awake() {
    stagesInteractor_ = GetInteractor<Gameplay::StageInteractor>();
}

// After the frame's physics and updates, so the bar shows where the ball is in the frame drawn.
void UIWidgetDepthBar::Refresh() {
    if (!stagesInteractor_) return;
    depth_ = stagesInteractor_->depth();
    bestDepth_ = stagesInteractor_->bestDepth();
    if (fill) {
        // Its authored width stays; its length is the depth.
        fill->layout.anchorMin = {0, 0};
        fill->layout.anchorMax = {1, depth_};
        fill->layout.sizeDelta.y = 0;
        fill->node().SetActive(depth_ > 0);
    }
    if (knob) CentreAt(*knob, depth_);
    if (bestMark) {
        bestMark->node().SetActive(bestDepth_ > 0);
        CentreAt(*bestMark, bestDepth_);
    }
}

}  // namespace Gravlo::UI
