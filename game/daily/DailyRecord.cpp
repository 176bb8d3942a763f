/*
 * Reads and changes a DailyEntity in place. Its list of wins stays sorted by date, without repeats
 * and within kMostDaysKept; RecordWin's binary search relies on that order, and DropUnreadable
 * restores it, so a loaded record goes through that first. DaysAway must be asked before
 * MarkPlayed, which overwrites the date it reads.
 */
#include "game/daily/DailyRecord.h"

#include <algorithm>

namespace Gravlo::Daily::DailyRecord {

namespace {

// Empty and unreadable texts both give nothing, so callers treat either as never.
std::optional<CivilDate> DateOf(const std::string& text) {
    return text.empty() ? std::nullopt : CivilDate::Parse(text);
}

}  // namespace

void RecordWin(DailyEntity& entity, const CivilDate& date, int stars) {
    stars = std::clamp(stars, 0, 3);
    const std::string key = date.ToString();
    // Kept in date order: "YYYY-MM-DD" sorts as the dates do.
    const auto at =
        std::lower_bound(entity.won.begin(), entity.won.end(), key,
                         [](const DailyDayStars& entry, const std::string& k) { return entry.date < k; });
    if (at != entity.won.end() && at->date == key)
        at->stars = std::max(at->stars, stars);
    else
        entity.won.insert(at, {key, stars});
    // The oldest entries go first; in a full list, a win older than all the others is itself
    // dropped again.
    if (entity.won.size() > DailyEntity::kMostDaysKept)
        entity.won.erase(
            entity.won.begin(),
            entity.won.begin() + static_cast<long>(entity.won.size() - DailyEntity::kMostDaysKept));

    const std::optional<CivilDate> last = DateOf(entity.lastWonDate);
    // The stars above are already kept by now; only the streak and its date are left alone.
    if (last && date <= *last) return;
    // Day numbers carry across month ends: after a win on 31 January with a streak of 3, one on 1
    // February makes it 4, while one on 2 February starts again at 1.
    const bool nextDay = last && date.DayNumber() == last->DayNumber() + 1;
    entity.streak = nextDay ? std::min(entity.streak + 1, DailyEntity::kMostStreak) : 1;
    entity.lastWonDate = key;
}

std::int32_t CurrentStreak(const DailyEntity& entity, const CivilDate& today) {
    const std::optional<CivilDate> last = DateOf(entity.lastWonDate);
    if (!last) return 0;
    // A win on the 10th still counts on the 11th, when that day can yet be won, and reads 0 from
    // the 12th. The stored streak itself is not changed.
    return today.DayNumber() > last->DayNumber() + 1 ? 0 : entity.streak;
}

std::optional<int> BestStars(const DailyEntity& entity, const CivilDate& date) {
    const std::string key = date.ToString();
    for (const DailyDayStars& entry : entity.won)
        if (entry.date == key) return entry.stars;
    return std::nullopt;
}

std::optional<std::int64_t> DaysAway(const DailyEntity& entity, const CivilDate& today) {
    const std::optional<CivilDate> last = DateOf(entity.lastPlayedDate);
    // A second start on the same day gives 0, not nothing.
    if (!last || today < *last) return std::nullopt;
    return today.DayNumber() - last->DayNumber();
}

void MarkPlayed(DailyEntity& entity, const CivilDate& today) {
    const std::optional<CivilDate> last = DateOf(entity.lastPlayedDate);
    if (!last || *last < today) entity.lastPlayedDate = today.ToString();
}

std::size_t DropUnreadable(DailyEntity& entity) {
    std::size_t dropped = 0;
    std::vector<DailyDayStars> kept;
    for (const DailyDayStars& entry : entity.won)
        if (CivilDate::Parse(entry.date)) kept.push_back(entry);
    dropped += entity.won.size() - kept.size();
    // Sorting puts repeated dates side by side, which std::unique needs, as it only removes
    // neighbours.
    std::sort(kept.begin(), kept.end(),
              [](const DailyDayStars& a, const DailyDayStars& b) { return a.date < b.date; });
    const auto repeated =
        std::unique(kept.begin(), kept.end(),
                    [](const DailyDayStars& a, const DailyDayStars& b) { return a.date == b.date; });
    dropped += static_cast<std::size_t>(kept.end() - repeated);
    kept.erase(repeated, kept.end());
    if (kept.size() > DailyEntity::kMostDaysKept) {
        dropped += kept.size() - DailyEntity::kMostDaysKept;
        kept.erase(kept.begin(), kept.begin() + static_cast<long>(kept.size() - DailyEntity::kMostDaysKept));
    }
    entity.won = std::move(kept);
    for (std::string* date : {&entity.lastWonDate, &entity.lastPlayedDate})
        if (!date->empty() && !CivilDate::Parse(*date)) {
            date->clear();
            ++dropped;
        }
    // Runs after the dates are checked, so a streak whose date was just cleared goes too: a bad
    // lastWonDate with a streak of 5 counts as two dropped values.
    if (entity.lastWonDate.empty() && entity.streak != 0) {
        entity.streak = 0;
        ++dropped;
    }
    return dropped;
}

}  // namespace Gravlo::Daily::DailyRecord
