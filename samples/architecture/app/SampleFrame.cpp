/*
 * Rebuilds the caller's draw list from empty on each call: a gradient filling the canvas's
 * reference rectangle, then the interface.
 */
#include "app/SampleFrame.h"

#include "content/StyleExample.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"

namespace Orvex::Samples::Architecture::App {

void SampleFrame::Build(Engine::Render::DrawList& out) {
    namespace Style = Content::StyleExample;
    out.Clear();
    Engine::Render::ShapeCommand background;
    background.bounds = Engine::UI::Canvas::ReferenceRect();
    background.fill = Engine::Render::Fill::Vertical(Style::kBackgroundTop, Style::kBackgroundBottom);
    // Must be added before the interface is appended, or the gradient would be drawn over it.
    out.Add(std::move(background));
    Engine::UI::UIRenderer::AppendTo(out);
}

}  // namespace Orvex::Samples::Architecture::App
