#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Component;

// Waits a routine can co_await. Each ends in a later frame than the one it began in, when the
// frame loop resumes routines (after Update): NextFrame in the very next one, the timed waits in
// the first one whose clock has covered the span.
struct NextFrame {};
struct WaitSeconds {  // scaled time: never ends while the time scale is 0
    double seconds;
};
struct WaitRealSeconds {
    double seconds;
};

namespace detail {
struct RoutineState;
}

// Refers to a started routine; co_await it to wait until it has finished. An empty handle (or one of
// a finished routine) is waited on without suspending. Awaiting a routine that failed rethrows its
// error in the awaiting routine, at once or when it fails.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit operator bool() const { return state_ != nullptr; }
    bool done() const;
    bool failed() const;
    // The error the routine ended with; null unless it failed.
    std::exception_ptr error() const;
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    friend struct RoutineAwaiter;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> state_;
};

// The coroutine type of every routine. It does nothing until a component starts it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (coroutine_) coroutine_.destroy();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    ~Routine() {
        if (coroutine_) coroutine_.destroy();
    }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle coroutine) : coroutine_(coroutine) {}
    Handle coroutine_;
};

namespace detail {

enum class WaitKind { None, Frame, ScaledTime, RealTime, Routine };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle coroutine;
    const Component* host = nullptr;
    std::shared_ptr<bool> hostAlive;
    std::string name;
    bool finished = false;
    bool stopped = false;
    bool resuming = false;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t frame = 0;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::exception_ptr error;  // set when the body threw; the routine then counts as stopped
    bool errorTaken = false;   // a waiter received the error, so it is that waiter's to handle
    bool errorReported = false;
    std::exception_ptr receivedReported;  // an error received from a wait that was logged already
};

void SuspendForFrame(RoutineState& state);
void SuspendForScaled(RoutineState& state, double seconds);
void SuspendForReal(RoutineState& state, double seconds);
void SuspendForRoutine(RoutineState& state, const std::shared_ptr<RoutineState>& target);

}  // namespace detail

struct Routine::promise_type {
    detail::RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class Suspend>
    struct Awaiter {
        bool ready;
        Suspend suspend;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) { suspend(); }
        void await_resume() const noexcept {}
    };
    template <class Suspend>
    static Awaiter<Suspend> MakeAwaiter(bool ready, Suspend suspend) {
        return {ready, std::move(suspend)};
    }

    auto await_transform(NextFrame) {
        return MakeAwaiter(false, [s = state] { detail::SuspendForFrame(*s); });
    }
    auto await_transform(WaitSeconds wait) {
        return MakeAwaiter(false, [s = state, wait] { detail::SuspendForScaled(*s, wait.seconds); });
    }
    auto await_transform(WaitRealSeconds wait) {
        return MakeAwaiter(false, [s = state, wait] { detail::SuspendForReal(*s, wait.seconds); });
    }
    auto await_transform(const RoutineHandle& handle);
};

struct RoutineAwaiter {
    static const std::shared_ptr<detail::RoutineState>& StateOf(const RoutineHandle& h) { return h.state_; }
};

// The wait on another routine: resumes when it finishes, and rethrows here when it failed.
struct RoutineWait {
    detail::RoutineState* self;
    std::shared_ptr<detail::RoutineState> target;
    bool await_ready() const noexcept { return !target || target->finished || target->error; }
    void await_suspend(std::coroutine_handle<>) { detail::SuspendForRoutine(*self, target); }
    void await_resume() const {
        if (!target || !target->error) return;
        target->errorTaken = true;
        if (target->errorReported) self->receivedReported = target->error;
        std::rethrow_exception(target->error);
    }
};

inline auto Routine::promise_type::await_transform(const RoutineHandle& handle) {
    return RoutineWait{state, RoutineAwaiter::StateOf(handle)};
}

}  // namespace Engine
