/*
 * Works out the volume's state from the time gathered in Update, so no separate on or off timer is
 * kept.
 */
#include "game/gameplay/HazardBlinker.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace Gravlo::Gameplay {

void HazardBlinker::Update() {
    elapsed_ += Engine::Time::deltaTime();
    Apply();
}

double HazardBlinker::IntoCycle() const {
    const double cycle = static_cast<double>(onSeconds) + offSeconds;
    // With 1 s on, 3 s off and phase 0.5, the 4 s cycle starts 2 s in, so the volume begins off.
    return std::fmod(static_cast<double>(phase) * cycle + elapsed_, cycle);
}

float HazardBlinker::Warming() const {
    // Negative while on, which the clamp turns into 0.
    return static_cast<float>(std::clamp((IntoCycle() - onSeconds) / offSeconds, 0.0, 1.0));
}

void HazardBlinker::Apply() {
    if (!volume) return;
    const bool on = IntoCycle() < onSeconds;
    if (volume->enabled() != on) volume->SetEnabled(on);
}

}  // namespace Gravlo::Gameplay
