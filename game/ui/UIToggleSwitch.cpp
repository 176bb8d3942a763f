/*
 * Polls the toggle every frame, shows the nodes for its state and moves the knob towards that
 * state's place. OnEnable requests a jump, which the next Update with both references set carries
 * out.
 */
#include "game/ui/UIToggleSwitch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Time.h"

namespace Gravlo::UI {

void UIToggleSwitch::ShowState(bool isOn) const {
    for (const auto& nodes : {std::pair{&shownWhileOn, isOn}, {&shownWhileOff, !isOn}})
        for (const Engine::Ref<Engine::Node>& node : *nodes.first)
            if (node && node->activeSelf() != nodes.second) node->SetActive(nodes.second);
}

void UIToggleSwitch::OnEnable() {
    snap_ = true;
    if (toggle) ShowState(toggle->isOn());
}

void UIToggleSwitch::Update() {
    if (!toggle || !knob) return;
    ShowState(toggle->isOn());
    const float target = toggle->isOn() ? knobOnX : knobOffX;
    float& x = knob->layout.anchoredPosition.x;
    // The first frame after showing draws the state as it is, without a slide from the last one.
    if (snap_ || slideSeconds <= 0) {
        x = target;
        snap_ = false;
        return;
    }
    // With the defaults, a 0.03 s frame moves the knob 110 * 0.03 / 0.12 = 27.5 units, so the
    // slide takes four frames; min and max stop it at the target.
    const float step = std::abs(knobOnX - knobOffX) * Engine::Time::unscaledDeltaTime() / slideSeconds;
    x = x < target ? std::min(x + step, target) : std::max(x - step, target);
}

}  // namespace Gravlo::UI
