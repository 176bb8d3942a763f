#pragma once

#include <map>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/DrawList.h"
#include "game/render/WorldView.h"

namespace Gravlo::Render {

// Draws the world of the active scene as the camera sees it: the background gradient drifting with
// depth, the ball's way, the stage's pieces by kind (from their trigger volumes, so what is drawn is
// what the ball meets), the effects of broken pieces and collected stars, and the ball in its skin.
class WorldRenderer {
public:
    void AppendTo(Engine::Render::DrawList& out);

private:
    // When an effect node was first seen active, so its burst plays from its start.
    struct Effect {
        Engine::Ref<Engine::Node> node;
        double startedAt;
    };

    double EffectAge(Engine::Node& node, double now);

    std::vector<Effect> effects_;
};

}  // namespace Gravlo::Render
