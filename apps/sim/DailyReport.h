#pragma once

#include <string>

#include "content/stages/DailyStages.h"
#include "game/daily/CivilDate.h"

namespace Gravlo::Sim::DailyReport {

// The most days one report covers: ten years.
constexpr long long kMostDays = 3660;

// One JSON line of gravlo-sim --daily-report: the date, the stage's signature, the draw that passed
// (and whether it is the fallback), and the planner's figures.
std::string JsonLine(const Daily::CivilDate& date, const Content::DailyStage& stage);

}  // namespace Gravlo::Sim::DailyReport
