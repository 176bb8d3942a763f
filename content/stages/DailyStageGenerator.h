#pragma once

#include <string>

#include "content/stages/StageFile.h"
#include "game/daily/CivilDate.h"
#include "game/daily/DailyRandom.h"

namespace Gravlo::Content {

// The daily stage's layouts (docs/stages.md, "The daily stage"), from the pieces the stage files use:
// a star at the top, four to six sections chosen from a handful of motifs (a sweeper, a slider, a
// spinner, sliding doors, a glass bar, twin sweepers) with their rates, sides and spacing drawn on a
// grid, two more stars among them, and the end. Each call draws the next layout from `random`.
StageFile GenerateDailyStage(const Daily::CivilDate& date, Daily::DailyRandom& random);

// A plain layout that the check passes, for a date whose draws all fail it.
StageFile FallbackDailyStage(const Daily::CivilDate& date);

// 16 hex digits of the layout's pieces: two layouts with the same signature are the same stage.
std::string StageSignature(const StageFile& stage);

// "daily-YYYY-MM-DD": the id of a date's stage.
std::string DailyStageId(const Daily::CivilDate& date);

}  // namespace Gravlo::Content
