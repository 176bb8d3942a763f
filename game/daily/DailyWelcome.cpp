/*
 * Builds the greeting by appending to one string: a fixed opening, then the offered stage with its
 * uncollected stars, then the streak.
 */
#include "game/daily/DailyWelcome.h"

#include "game/daily/DailyRecord.h"
#include "game/daily/DailyStageOffer.h"

namespace Gravlo::Daily {

std::optional<std::string> WelcomeLine(const DailyEntity& entity, std::optional<std::int64_t> daysAway,
                                       const CivilDate& today, const DailyStageOffer* offer) {
    if (!daysAway || *daysAway < 1) return std::nullopt;
    std::string line = "Welcome back!";
    if (offer) {
        // A date without a record counts as 0 earned: 3 stars with 1 earned reads "2 stars wait.",
        // and with none left the sentence just ends.
        const int earned = DailyRecord::BestStars(entity, offer->date).value_or(0);
        const int waiting = offer->figures.stars - earned;
        line += " Today's stage is new";
        line += waiting > 0
                    ? ": " + std::to_string(waiting) + (waiting == 1 ? " star waits." : " stars wait.")
                    : ".";
    }
    // The streak as of today is compared with the stored one: a stored count that no longer stands
    // turns into an invitation, and with neither nothing is added.
    const std::int32_t streak = DailyRecord::CurrentStreak(entity, today);
    if (streak > 0)
        line += " Streak: " + std::to_string(streak) + (streak == 1 ? " day." : " days.");
    else if (entity.streak > 0)
        line += " Start a new streak today.";
    return line;
}

}  // namespace Gravlo::Daily
