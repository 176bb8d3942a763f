/*
 * Drives coroutines from their first run to their end. Start runs a routine to its first wait, the
 * SuspendFor functions record in its state what it waits for, and ResumeDue polls those records
 * and continues the routines that are due. Resume is the one place where a coroutine runs, and it
 * passes an ended one to Finish, Fail or Halt, which destroy its frame. Ended states stay in
 * routines_ until ResumeDue sweeps them, so code walking that list has to check finished and
 * stopped.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

// An empty handle counts as done, and so does a failed routine, because Fail goes through Halt,
// which sets stopped.
bool RoutineHandle::done() const {
    return !state_ || state_->finished || state_->stopped;
}

bool RoutineHandle::failed() const {
    return state_ && state_->error;
}

std::exception_ptr RoutineHandle::error() const {
    return state_ ? state_->error : nullptr;
}

namespace detail {

void SuspendForFrame(RoutineState& state) {
    state.wait = WaitKind::Frame;
    state.frame = Time::frameCount();
}

void SuspendForScaled(RoutineState& state, double seconds) {
    state.wait = WaitKind::ScaledTime;
    // IsDue compares this stamp with the current frame; until alone would let a zero-second wait
    // end in the frame it began.
    state.frame = Time::frameCount();
    state.until = Time::time() + seconds;
}

void SuspendForReal(RoutineState& state, double seconds) {
    state.wait = WaitKind::RealTime;
    state.frame = Time::frameCount();
    state.until = Time::unscaledTime() + seconds;
}

void SuspendForRoutine(RoutineState& state, const std::shared_ptr<RoutineState>& target) {
    state.wait = WaitKind::Routine;
    target->waiters.push_back(state.weak_from_this());
}

}  // namespace detail

RoutineHandle RoutineScheduler::Start(const Component& host, Routine routine, std::string name) {
    auto state = std::make_shared<State>();
    state->coroutine = std::exchange(routine.coroutine_, {});
    state->coroutine.promise().state = state.get();
    state->host = &host;
    state->hostAlive = host.liveness();
    state->name = std::move(name);
    routines_.push_back(state);
    byHost_[&host].push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<State>& state) {
    state->wait = detail::WaitKind::None;
    // While this is set, Halt only marks the routine, since destroying a coroutine that is running
    // is undefined behaviour.
    state->resuming = true;
    state->coroutine.resume();
    state->resuming = false;
    auto& promise = state->coroutine.promise();
    // An error outranks a stop: a routine that stops itself and then throws before its next wait
    // still has its error kept for the log.
    if (promise.error) {
        Fail(state, promise.error);
    } else if (state->stopped) {
        Halt(*state);  // stopped from inside its own body
    } else if (state->coroutine.done()) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<State>& state) {
    // Set before the frame is destroyed, so a Stop called by a destructor in it sees a finished
    // routine and leaves it alone.
    state->finished = true;
    state->coroutine.destroy();
    state->coroutine = {};
    ResumeWaiters(*state);
}

void RoutineScheduler::Fail(const std::shared_ptr<State>& state, std::exception_ptr error) {
    state->error = std::move(error);
    // Passed on unchanged from a wait whose error was logged: it is the same error, logged once.
    state->errorReported = state->error == state->receivedReported;
    // Halt clears the waiters, as a stopped routine wakes nobody, so they are set aside here and
    // put back for ResumeWaiters.
    auto waiters = std::exchange(state->waiters, {});
    Halt(*state);
    state->waiters = std::move(waiters);
    ResumeWaiters(*state);  // each one's wait rethrows the error
}

void RoutineScheduler::ResumeWaiters(State& state) {
    // Taken out first, so the loop is not disturbed when a resumed routine adds a waiter. A waiter
    // that finishes resumes its own waiters in turn, so a chain of waits unwinds within this call.
    const auto waiters = std::exchange(state.waiters, {});
    for (const auto& weak : waiters) {
        auto waiter = weak.lock();
        if (waiter && !*waiter->hostAlive)
            Halt(*waiter);
        else if (waiter && !waiter->stopped && !waiter->finished && waiter->wait == detail::WaitKind::Routine)
            Resume(waiter);
    }
}

void RoutineScheduler::ReportUntakenErrors() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        State& state = *routines_[i];
        if (!state.error || state.errorTaken || state.errorReported) continue;
        state.errorReported = true;
        try {
            std::rethrow_exception(state.error);
        } catch (const std::exception& error) {
            Log::Error(error.what());
        } catch (...) {
            Log::Error("A routine ended with an unknown error" +
                       (state.name.empty() ? std::string() : " ('" + state.name + "')"));
        }
    }
}

void RoutineScheduler::Halt(State& state) {
    // Set before destroy, so a destructor in the frame that stops this routine again does nothing.
    state.stopped = true;
    state.waiters.clear();
    if (state.resuming || !state.coroutine) return;  // destroyed once its body returns control
    state.coroutine.destroy();
    state.coroutine = {};
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.state_ && !handle.done()) Halt(*handle.state_);
}

void RoutineScheduler::Stop(const Component& host, std::string_view name) {
    const auto hosted = byHost_.find(&host);
    if (hosted == byHost_.end()) return;
    // A copy: halting a routine destroys its frame, whose locals may start or stop routines.
    const auto routines = hosted->second;
    for (const auto& state : routines) {
        if (state->name == name && !state->finished && !state->stopped) Halt(*state);
    }
}

void RoutineScheduler::StopAll(const Component& host) {
    const auto hosted = byHost_.find(&host);
    if (hosted == byHost_.end()) return;
    // With the list moved out and the entry dropped first, a routine started by a destructor below
    // goes into a fresh entry, which this loop does not touch.
    const auto routines = std::move(hosted->second);
    byHost_.erase(hosted);
    for (const auto& state : routines) {
        if (!state->finished && !state->stopped) Halt(*state);
    }
}

void RoutineScheduler::Unindex(const State& state) {
    const auto hosted = byHost_.find(state.host);
    if (hosted == byHost_.end()) return;
    std::erase_if(hosted->second, [&state](const auto& held) { return held.get() == &state; });
    if (hosted->second.empty()) byHost_.erase(hosted);
}

bool RoutineScheduler::IsDue(const State& state) {
    // A wait of frames or seconds always outlasts the frame it began in, even one of zero seconds.
    const bool laterFrame = Time::frameCount() > state.frame;
    switch (state.wait) {
        case detail::WaitKind::Frame:
            return laterFrame;
        case detail::WaitKind::ScaledTime:
            // A wait of 0.5 seconds begun in frame 10 at time 2.0 is due in the first later frame
            // whose time reaches 2.5.
            return laterFrame && Time::Reached(Time::time(), state.until);
        case detail::WaitKind::RealTime:
            return laterFrame && Time::Reached(Time::unscaledTime(), state.until);
        case detail::WaitKind::None:
        // A wait on a routine never comes due by polling; ResumeWaiters ends it.
        case detail::WaitKind::Routine:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass already ran to their first wait.
    const std::size_t count = routines_.size();
    // The sweep waits until after this loop, since erasing during it would shift the indexes.
    for (std::size_t i = 0; i < count; ++i) {
        State& state = *routines_[i];
        if (state.finished || state.stopped) continue;
        if (!*state.hostAlive) {
            Halt(state);
            continue;
        }
        // A routine started by this one may grow the list, so the one resumed holds its own share.
        if (IsDue(state)) Resume(std::shared_ptr<State>(routines_[i]));
    }
    // Also the errors of routines that failed since the last pass outside it, on their first run.
    ReportUntakenErrors();
    // Runs after the report, because dropping a state here can drop its error too. Unindex keeps
    // byHost_ in step.
    std::erase_if(routines_, [](const auto& state) {
        if (!state->finished && !state->stopped) return false;
        Unindex(*state);
        return true;
    });
}

std::size_t RoutineScheduler::runningCount() {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const auto& state) { return !state->finished && !state->stopped; });
}

void RoutineScheduler::Reset() {
    // Errors are logged first because clearing the list would lose them.
    ReportUntakenErrors();
    for (const auto& state : routines_) Halt(*state);
    routines_.clear();
    byHost_.clear();
}

}  // namespace Engine
