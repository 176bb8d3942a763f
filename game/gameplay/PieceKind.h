#pragma once

namespace Gravlo::Gameplay {

// What a stage piece is to everything that reasons about a stage — the autoplay's planner, the
// page's test hooks, the drawing — named by what the ball's touch does to the attempt.
enum class PieceKind {
    Hazard,     // the attempt is lost
    Breakable,  // shatters and lets the ball through
    Star,       // collected; the attempt goes on
    End,        // the stage is won
};

}  // namespace Gravlo::Gameplay
