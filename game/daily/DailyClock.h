#pragma once

#include <optional>

#include "engine/ResetHook.h"
#include "game/daily/CivilDate.h"

namespace Gravlo::Daily {

// The player's local date, which the daily stage and the streak go by; a run may set it instead
// (gravlo-sim --today).
class DailyClock {
public:
    static CivilDate Today();
    // A date to use instead of the device's; nothing goes back to the device's.
    static void SetToday(std::optional<CivilDate> date) { override_ = date; }

private:
    static void Reset() { override_.reset(); }

    static inline std::optional<CivilDate> override_;
    static inline const Engine::ResetHook resetHook_{&DailyClock::Reset};
};

}  // namespace Gravlo::Daily
