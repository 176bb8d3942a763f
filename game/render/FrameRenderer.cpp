/*
 * Builds the frame's draw list in layers: world, UI, world overlay and, for a while after the
 * loading screen starts to hide, a fading copy of its picture on top. KeepLoadingPicture takes
 * that copy when the hide event is raised; Build then ages and draws it until the fade is over.
 */
#include "game/render/FrameRenderer.h"

#include <algorithm>

#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/UIRenderer.h"
#include "framework/LoadingScreen.h"
#include "game/render/DrawListCopy.h"

namespace Gravlo::Render {

using Orvex::Core::Loadging::LoadingScreen;

// The callback captures this, so the renderer has to stay at the same address while the connection
// lasts.
FrameRenderer::FrameRenderer()
    : loadingHideStart_(
          LoadingScreen::OnLoadingScreenHideStartEvent.Connect([this] { KeepLoadingPicture(); })) {}

// Still shown as it starts to hide: what the UI draws from its opaque backdrop on is its picture.
void FrameRenderer::KeepLoadingPicture() {
    const Engine::Render::DrawList ui = Engine::UI::UIRenderer::Build();
    loadingPicture_.Clear();
    // Without a cover the picture stays empty and the fade adds nothing to the frame.
    if (const auto cover = DrawListCopy::LastCover(ui, Engine::Screen::rect()))
        DrawListCopy::AppendFaded(loadingPicture_, ui, *cover, 1);
    loadingHiddenAt_ = Engine::Time::unscaledTime();
}

void FrameRenderer::Build(Engine::Render::DrawList& out) {
    out.Clear();
    world_.AppendTo(out);
    Engine::UI::UIRenderer::AppendTo(out);
    world_.AppendOverlayTo(out);
    if (!loadingHiddenAt_) return;
    const double age = Engine::Time::unscaledTime() - *loadingHiddenAt_;
    // Dropping the start time makes later calls return early, and the copied commands are released
    // with it.
    if (age >= kLoadingFadeSeconds) {
        loadingHiddenAt_.reset();
        loadingPicture_.Clear();
        return;
    }
    const auto left = static_cast<float>(1 - age / kLoadingFadeSeconds);
    // Squaring makes the picture clear quickly at first: halfway through the fade it is at a
    // quarter of its alpha.
    DrawListCopy::AppendFaded(out, loadingPicture_, 0, left * left);
}

}  // namespace Gravlo::Render
