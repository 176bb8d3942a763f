#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"

namespace Engine {

// Runs every started routine. Waits are checked once per frame, after Update, in start order; a
// routine waiting on another resumes right when that one finishes, in the same frame. A routine
// stops with its host (deactivated or destroyed, not merely disabled); one stopped from its own
// body ends at its next wait. A routine that throws ends, and its error goes to the routines waiting
// on it (their wait rethrows it, in the same frame); an error no waiter took by the end of the
// frame's routine pass is logged at error level, once. Routines waiting on a stopped routine keep
// waiting.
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
    static void Fail(const std::shared_ptr<State>& state, std::exception_ptr error);
    static void ResumeWaiters(State& state);
    static void ReportUntakenErrors();
    static void Halt(State& state);
    static bool IsDue(const State& state);
    static void Unindex(const State& state);

    static inline std::vector<std::shared_ptr<State>> routines_;
    // The same routines by host, so a host stops its own without a scan of everyone's.
    static inline std::unordered_map<const Component*, std::vector<std::shared_ptr<State>>> byHost_;
};

}  // namespace Engine
