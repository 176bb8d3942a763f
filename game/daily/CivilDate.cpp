/*
 * Turns calendar dates into text and day counts and back. Parse is the checked way in, while the
 * conversions take the fields as they are. Both day-number functions count years from March, so a
 * leap day falls at a year's end and shifts no later month.
 */
#include "game/daily/CivilDate.h"

#include <cstdio>

namespace Gravlo::Daily {

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The digits of text[from, from + count), or nothing when one of them is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
    // Reads without a bounds check, so the caller must have checked the length first.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must be 1 to 12; Parse checks that before calling.
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

std::optional<CivilDate> CivilDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    if (!year || !month || !day) return std::nullopt;
    if (*year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12) return std::nullopt;
    if (*day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    return CivilDate{*year, *month, *day};
}

// Howard Hinnant's days_from_civil: whole-number arithmetic only, the same on every platform.
std::int64_t CivilDate::DayNumber() const {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too: -1 gives era -1, where plain division would give 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 gives 584388 and dayOfEra is
    // 135080, so the result is 0.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilDate::FromDayNumber(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // The corrections take out leap days before dividing. On an era's last day, 146096, they leave
    // 145999, hence year 399; without the final term it would be 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    // Month 0 is March here, so 10 and 11 are January and February of the next calendar year.
    const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::string CivilDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace Gravlo::Daily
