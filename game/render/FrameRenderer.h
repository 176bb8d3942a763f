#pragma once

#include "engine/render/DrawList.h"
#include "game/render/WorldRenderer.h"

namespace Gravlo::Render {

// One frame of the game as a draw list: the world (background, stage, ball) under the UI.
class FrameRenderer {
public:
    void Build(Engine::Render::DrawList& out);

private:
    WorldRenderer world_;
};

}  // namespace Gravlo::Render
