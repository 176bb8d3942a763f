#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/daily/CivilDate.h"
#include "game/daily/DailyEntity.h"

namespace Gravlo::Daily {

struct DailyStageOffer;

// The one line that greets a player back after a day or more away: what is new since (today's stage
// and the stars it holds, the streak). Nothing when the player was here today, never was, or the
// clock went back.
std::optional<std::string> WelcomeLine(const DailyEntity& entity, std::optional<std::int64_t> daysAway,
                                       const CivilDate& today, const DailyStageOffer* offer);

}  // namespace Gravlo::Daily
