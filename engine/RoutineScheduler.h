#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace Engine {

// Runs every started routine. Waits are checked once per frame, after Update, in start order; a
// routine waiting on another resumes right when that one finishes, in the same frame. A routine
// stops with its host (deactivated or destroyed, not merely disabled); one stopped from its own
// body ends at its next wait. A routine that throws is logged at error level and ends; routines
// waiting on a stopped or failed routine keep waiting.
class RoutineScheduler {
public:
    static RoutineHandle Start(const Component& host, Routine routine, std::string name);
    static void Stop(const RoutineHandle& handle);
    static void Stop(const Component& host, std::string_view name);
    static void StopAll(const Component& host);
    static void ResumeDue();
    static std::size_t runningCount();
    static void Reset();

private:
    using State = detail::RoutineState;
    static void Resume(const std::shared_ptr<State>& state);
    static void Finish(const std::shared_ptr<State>& state);
    static void Halt(State& state);
    static bool IsDue(const State& state);

    static inline std::vector<std::shared_ptr<State>> routines_;
};

}  // namespace Engine
