#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Gravlo::Daily {

// A calendar day of the proleptic Gregorian calendar, as "YYYY-MM-DD".
struct CivilDate {
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 9999;

    int year = kFirstYear;
    int month = 1;
    int day = 1;

    // Exactly "YYYY-MM-DD" naming a real day from kFirstYear to kLastYear; nothing otherwise.
    static std::optional<CivilDate> Parse(std::string_view text);
    // Days since 1970-01-01 and back.
    std::int64_t DayNumber() const;
    static CivilDate FromDayNumber(std::int64_t days);
    CivilDate plusDays(std::int64_t days) const { return FromDayNumber(DayNumber() + days); }

    std::string ToString() const;

    auto operator<=>(const CivilDate&) const = default;
};

int DaysInMonth(int year, int month);

}  // namespace Gravlo::Daily
