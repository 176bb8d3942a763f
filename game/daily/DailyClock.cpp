#include "game/daily/DailyClock.h"

#include <ctime>

namespace Gravlo::Daily {

CivilDate DailyClock::Today() {
    if (override_) return *override_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A clock before 1970 or past 9999 is broken; the first day stands in for it.
    if (!localtime_r(&now, &local)) return {};
    const CivilDate date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    return CivilDate::Parse(date.ToString()).value_or(CivilDate{});
}

}  // namespace Gravlo::Daily
