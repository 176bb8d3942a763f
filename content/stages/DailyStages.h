#pragma once

#include <string>

#include "content/stages/StageFile.h"
#include "game/daily/CivilDate.h"
#include "game/planning/StageFigures.h"
#include "game/planning/StagePlanner.h"

namespace Gravlo::Content {

// The daily stage as it is offered: the layout of the first draw of the date that passes the check
// (or the fallback), what the planner measured of it, and which draw it was.
struct DailyStage {
    StageFile file;
    std::string signature;
    Planning::StageFigures figures;
    int draw = 0;  // from 0; DailyStageOffer::kMostDraws for the fallback
};

// The check a layout passes before it is offered: won, the quickest win 10 to 40 s, the difficulty
// from kEasiest to kHardest, no gate under 0.3 s and every star reachable.
namespace DailyCheck {
constexpr double kQuickestLow = 10;
constexpr double kQuickestHigh = 40;
constexpr double kEasiest = 1.5;
constexpr double kHardest = 7.5;
constexpr double kTightestGate = 0.3;
bool Passes(const Planning::StageFigures& figures);
}  // namespace DailyCheck

// The ball as the stages are laid out for it (docs/gameplay.md), as the planner sees it.
Planning::StagePlanner::Ball LaidOutBall();

// Checks a layout against the stage file rules and measures it with the planner (as MakeDailyStage).
Planning::StageFigures MeasureDailyLayout(const StageFile& stage);

// Draws the date's layouts in turn and measures each with the planner until one passes, at most
// DailyStageOffer::kMostDraws of them, then falls back to a plain layout. It runs the engine's
// frames, so the scene must be free (no main scene loaded); the stage resources must be registered.
DailyStage MakeDailyStage(const Daily::CivilDate& date);

// Registers a made stage for the game to offer (DailyStageOffer::kPath and the stage's template).
void OfferDailyStage(const Daily::CivilDate& date, const DailyStage& made);

// Makes the date's stage and offers it; called before the main scene loads.
void RegisterDailyStage(const Daily::CivilDate& date);

// A made stage as one line of text, for a check run away from the game's scene (a process of its
// own) to hand back: the date, the draw, the signature and the figures, each exactly.
std::string DailyAnswerLine(const Daily::CivilDate& date, const DailyStage& made);

// The stage of such a line: its layout drawn again (the draws are whole-number arithmetic, so the
// same layout), checked against the line's signature, with the line's figures. A line that is not
// one, or names another layout, throws std::runtime_error saying what is wrong.
struct DailyAnswer {
    Daily::CivilDate date;
    DailyStage stage;
};
DailyAnswer ReadDailyAnswer(const std::string& line);

}  // namespace Gravlo::Content
