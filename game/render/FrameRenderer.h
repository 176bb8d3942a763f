#pragma once

#include <optional>

#include "engine/Connection.h"
#include "engine/render/DrawList.h"
#include "game/render/WorldRenderer.h"

namespace Gravlo::Render {

// One frame of the game as a draw list: the world (background, stage, ball) under the UI, and over
// the UI what celebrates a win. When the loading screen hides, its picture stays a moment and fades
// into the game.
class FrameRenderer {
public:
    static constexpr double kLoadingFadeSeconds = 0.35;

    FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void Build(Engine::Render::DrawList& out);

private:
    void KeepLoadingPicture();

    WorldRenderer world_;
    Engine::Render::DrawList loadingPicture_;
    std::optional<double> loadingHiddenAt_;
    Engine::Connection loadingHideStart_;
};

}  // namespace Gravlo::Render
