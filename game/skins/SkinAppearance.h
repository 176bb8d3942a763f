#pragma once

#include "engine/Component.h"
#include "game/skins/SkinLook.h"

namespace Gravlo::Skins {

// The look of a skin model, on the model's root beside its SkinObject; whoever draws the ball reads it.
class SkinAppearance final : public Engine::Component {
public:
    explicit SkinAppearance(SkinLook look = {}) : look(look) {}

    SkinLook look;
};

}  // namespace Gravlo::Skins
