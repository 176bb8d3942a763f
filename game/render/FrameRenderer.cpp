#include "game/render/FrameRenderer.h"

#include "engine/ui/UIRenderer.h"

namespace Gravlo::Render {

void FrameRenderer::Build(Engine::Render::DrawList& out) {
    out.Clear();
    world_.AppendTo(out);
    Engine::UI::UIRenderer::AppendTo(out);
}

}  // namespace Gravlo::Render
