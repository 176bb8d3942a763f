#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Gravlo::UI {

// Shows a toggle as a sliding switch: the knob sits right while the toggle is on and left while it
// is off. The toggle's own graphic (the lit track) changes at once; the knob slides over
// slideSeconds of real time, and jumps straight to its place when the switch appears. Nodes that
// spell out the state (an "ON" or "OFF" on the track, a muted sign on the icon) are shown with it.
class UIToggleSwitch final : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::UI::Toggle> toggle;
    Engine::Ref<Engine::UI::RectTransform> knob;
    float knobOffX = -55;
    float knobOnX = 55;
    float slideSeconds = 0.12f;
    std::vector<Engine::Ref<Engine::Node>> shownWhileOn;
    std::vector<Engine::Ref<Engine::Node>> shownWhileOff;

    void OnEnable() override;
    void Update() override;

private:
    void ShowState(bool isOn) const;

    bool snap_ = true;
};

}  // namespace Gravlo::UI
