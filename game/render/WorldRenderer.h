#pragma once

#include <vector>

#include "engine/Collider.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/DrawList.h"
#include "game/render/ChapterBackdrop.h"
#include "game/render/MotionSmoother.h"
#include "game/render/PiecePainter.h"
#include "game/render/RoundFeedback.h"
#include "game/render/WorldView.h"

namespace Gravlo::Render {

// Draws the world of the active scene as the camera sees it: the chapter's sky and motif drifting with
// depth, the ball's way (ChapterBackdrop), the stage's pieces by kind (from their trigger volumes, so what is
// drawn is what the ball meets) with guides for the turning ones, the ball in its skin, and the pictures that
// answer what the ball does — sparkles, shards, the hit's shake and flash, the win's flash, burst and
// squash. What the physics steps move is drawn smoothly between them (MotionSmoother). A won stage,
// destroyed as the ball touches the line, stays as a fading picture until the next one is built.
class WorldRenderer {
public:
    // The world, under the UI.
    void AppendTo(Engine::Render::DrawList& out);
    // What goes over the UI: the win's confetti.
    void AppendOverlayTo(Engine::Render::DrawList& out);

private:
    // When an effect node was first seen active, so its burst plays from its start.
    struct Effect {
        Engine::Ref<Engine::Node> node;
        double startedAt;
    };
    // A piece as last drawn, in world space.
    struct Piece {
        PieceKind kind;
        Engine::Collider::Shape shape;
    };

    double EffectAge(Engine::Node& node, double now);
    std::vector<Piece> LivePieces();
    void DrawPieces(Engine::Render::DrawList& out, const WorldView& view, double now);
    void DrawBall(Engine::Render::DrawList& out, const WorldView& view, double now);
    void DrawEffects(Engine::Render::DrawList& out, const WorldView& view, double now);

    ChapterBackdrop backdrop_;
    MotionSmoother smoother_;
    RoundFeedback feedback_;
    std::vector<Effect> effects_;
    std::vector<Piece> shownPieces_;  // the live stage's, or the won one's until the next is built
    bool showingWon_ = false;
};

}  // namespace Gravlo::Render
