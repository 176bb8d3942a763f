#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Gravlo::Gameplay {

// A level band of the stage, centred on its node and as wide and tall as the node's scale, in which a
// held ball sinks `factor` times its usual step. The ball's step and the planner's ask the same
// question of the same bands, with the ball's centre before the step.
class SpeedBand final : public Engine::Component {
public:
    float factor = 1;

    bool Contains(Engine::Vec3 point) const;

    // The factor at a point among these bands: the first that holds it, 1 outside them all.
    static float FactorAt(const std::vector<const SpeedBand*>& bands, Engine::Vec3 point);
    // The same among the bands that are live now.
    static float FactorAt(Engine::Vec3 point) { return FactorAt(live_, point); }

    void OnEnable() override { live_.push_back(this); }
    void OnDisable() override { std::erase(live_, this); }

private:
    static inline std::vector<const SpeedBand*> live_;
};

}  // namespace Gravlo::Gameplay
