#pragma once

#include "engine/ResetHook.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace Orvex::Architecture {

// While saves fail (a full disk, a read-only folder, another copy holding the lock), the game saves
// again a few seconds later as well as at its own save points, so what was played meanwhile is stored
// as soon as the store takes it. One retry is pending at a time.
class SaveRetry {
public:
    static constexpr double kRetrySeconds = 3.0;

    // Follows the save store's failures from now on; Game::Initialize calls it.
    static void Watch();

private:
    static void OnSaveFailed(const std::string& reason);
    static Engine::Routine RetryLater();
    static void Reset() { pending_ = {}; }

    static inline Engine::RoutineHandle pending_;
    static inline const Engine::ResetHook resetHook_{&SaveRetry::Reset};
};

}  // namespace Orvex::Architecture
