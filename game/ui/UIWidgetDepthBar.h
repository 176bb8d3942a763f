#pragma once

#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Gameplay {
class StageInteractor;
}

namespace Gravlo::UI {

// A slim upright bar of how far down the stage the ball is: the fill and the knob follow the ball from
// the top (the start) to the bottom (the end trigger), and a mark stays at the deepest any earlier
// attempt of this stage got, so a retry shows its progress.
class UIWidgetDepthBar final : public Orvex::UI::UIWidget {
public:
    // Authored: children of the bar's node, laid out in its rectangle by depth (0 top, 1 bottom).
    Engine::Ref<Engine::UI::RectTransform> fill;      // from the top down to the ball's depth
    Engine::Ref<Engine::UI::RectTransform> knob;      // centred at the ball's depth
    Engine::Ref<Engine::UI::RectTransform> bestMark;  // centred at the best depth; hidden before any

    // What the bar shows now.
    float depth() const { return depth_; }
    float bestDepth() const { return bestDepth_; }

private:
    void Awake() override;
    void OnEnabled() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    void Refresh();

    Gameplay::StageInteractor* stagesInteractor_ = nullptr;
    float depth_ = 0;
    float bestDepth_ = 0;
};

}  // namespace Gravlo::UI
