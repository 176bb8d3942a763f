#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "framework/storage/IRepoEntity.h"

namespace Gravlo::Daily {

// The best stars of the daily stage of one date that was won.
struct DailyDayStars {
    std::string date;  // "YYYY-MM-DD"
    std::int32_t stars = 0;

    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("date", &DailyDayStars::date),
                               Engine::JsonField("stars", &DailyDayStars::stars, 0, 3));
    }
};

// The stored daily record (docs/save-format.md): the dates won with their best stars, the streak, the
// last date won and the last date the game was played. Dates are "YYYY-MM-DD"; empty means never.
struct DailyEntity final : Orvex::Architecture::StorageSystem::IRepoEntity {
    // The dates kept with their stars: the newest, about a year of them.
    static constexpr std::size_t kMostDaysKept = 400;
    // More days than lie between the first and the last date a record can hold.
    static constexpr std::int32_t kMostStreak = 3'000'000;

    std::vector<DailyDayStars> won;  // oldest first
    std::int32_t streak = 0;         // days in a row won, up to lastWonDate
    std::string lastWonDate;
    std::string lastPlayedDate;

    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("won", &DailyEntity::won),
                               Engine::JsonField("streak", &DailyEntity::streak, 0, kMostStreak),
                               Engine::JsonField("lastWonDate", &DailyEntity::lastWonDate),
                               Engine::JsonField("lastPlayedDate", &DailyEntity::lastPlayedDate));
    }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

}  // namespace Gravlo::Daily
