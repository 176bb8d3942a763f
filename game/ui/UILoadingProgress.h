#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace Gravlo::UI {

// The loading screen's progress line: how much of the first scene is up — its repositories and
// interactors initialised, then the interface — shown as the fill of an image that glides towards it.
class UILoadingProgress final : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::UI::Image> fill;

    // 0 before the scene exists, 1 once the game is initialised.
    static float Current();

    void OnEnable() override;
    void Update() override;

private:
    float shown_ = 0;
};

}  // namespace Gravlo::UI
