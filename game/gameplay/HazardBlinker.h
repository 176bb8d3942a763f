#pragma once

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Gravlo::Gameplay {

// Switches a hazard's volume on for `onSeconds`, then off for `offSeconds`, starting `phase` of the way
// into that cycle. Only the collider is switched, so the piece stays a hazard to whatever sorts the
// stage's pieces, and what reads its live shapes (the planner, the drawing) sees it come and go. A
// volume switched on over the ball is a fresh contact: the attempt ends.
class HazardBlinker final : public Engine::Component {
public:
    Engine::Ref<Engine::Collider> volume;
    float onSeconds = 1;
    float offSeconds = 1;
    float phase = 0;

    bool isOn() const { return volume && volume->enabled(); }
    // While off: 0 as it switches off, rising to 1 as it switches on again.
    float Warming() const;

    void OnEnable() override { Apply(); }
    // In Update, as rotors turn: the next frame's physics steps find the volume as it is now.
    void Update() override;

private:
    void Apply();
    double IntoCycle() const;  // seconds into the on-then-off cycle

    double elapsed_ = 0;
};

}  // namespace Gravlo::Gameplay
