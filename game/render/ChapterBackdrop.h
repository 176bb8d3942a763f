#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/render/DrawList.h"
#include "game/gameplay/ChapterBook.h"
#include "game/render/WorldView.h"

namespace Gravlo::Render {

// Behind the stage: the sky of the chapter being played, drifting with depth, its slow motif, and the
// ball's way. All of it is calm and faint, so nothing there is ever taken for a piece. When the chapter
// changes the new place fades in over the old one.
class ChapterBackdrop {
public:
    static constexpr double kFadeSeconds = 1.2;
    // How far past the frame's edges it reaches, so a shaken picture shows no edge.
    static constexpr float kBleed = 48;

    void AppendTo(Engine::Render::DrawList& out, const WorldView& view, double now);

    // One chapter's sky and motif at `alpha` (1: opaque), then its way when `withWay`.
    static void Paint(Engine::Render::DrawList& out, const WorldView& view, double now,
                      const Gameplay::Chapter& chapter, float alpha, bool withWay = true);
    // The look with no chapter book registered: the first chapter's colours from the palette.
    static const Gameplay::Chapter& Fallback();

private:
    std::shared_ptr<const Gameplay::ChapterBook> book_;
    const Gameplay::Chapter* shown_ = nullptr;
    Engine::Ref<const Gameplay::StageObject> stage_;  // the stage whose chapter is drawn
    const Gameplay::Chapter* previous_ = nullptr;
    double changedAt_ = 0;
};

}  // namespace Gravlo::Render
