#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/daily/CivilDate.h"
#include "game/daily/DailyEntity.h"

namespace Gravlo::Daily {

// What the daily record says and how a win or a day of play changes it. Dates only count forward:
// a win of a date before the last one won (the clock set back) keeps the streak as it is, and a date
// won twice counts once.
namespace DailyRecord {

// Keeps the best stars of the date and, for a date after the last one won, moves the streak on:
// one more for the next day, a new streak of 1 after a gap.
void RecordWin(DailyEntity& entity, const CivilDate& date, int stars);
// The streak as it stands on `today`: broken (0) once a whole day has passed without a win.
std::int32_t CurrentStreak(const DailyEntity& entity, const CivilDate& today);
// The best stars of that date's stage; nothing when it was not won.
std::optional<int> BestStars(const DailyEntity& entity, const CivilDate& date);
// Whole days between the last play and `today`; nothing on a first play or a clock set back.
std::optional<std::int64_t> DaysAway(const DailyEntity& entity, const CivilDate& today);
// Marks `today` played, unless a later day already is.
void MarkPlayed(DailyEntity& entity, const CivilDate& today);
// Drops what a stored record holds that no date reads in (a hand-edited or damaged save): entries
// with a bad date or a repeated one, and a streak without a date won. Returns what was dropped.
std::size_t DropUnreadable(DailyEntity& entity);

}  // namespace DailyRecord

}  // namespace Gravlo::Daily
