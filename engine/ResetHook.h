#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

// One entry of what Runtime::Reset clears: a piece of global state registers how to clear itself,
// beside that state, for as long as the registration lives. At namespace or class scope that is the
// whole program, so a new subsystem adds one line:
//     const Engine::ResetHook kStorageReset{&Storage::Reset};
// Class-wide events need none: StaticEvent registers its own.
class ResetHook {
public:
    enum class Phase {
        AboveEngine,  // framework, services, game, platform back ends: engine state is still there
        Engine,       // the engine's subsystems, once nothing above holds on to them
    };

    explicit ResetHook(std::function<void()> reset, Phase phase = Phase::AboveEngine)
        : reset_(std::move(reset)), phase_(phase), serial_(++lastSerial_), previous_(last_) {
        (last_ ? last_->next_ : first_) = this;
        last_ = this;
    }
    ResetHook(const ResetHook&) = delete;
    ResetHook& operator=(const ResetHook&) = delete;
    ~ResetHook() {
        if (cursor_ == this) cursor_ = next_;  // a hook of the pass in progress may end another
        (previous_ ? previous_->next_ : first_) = next_;
        (next_ ? next_->previous_ : last_) = previous_;
    }

private:
    friend class Runtime;

    // The hooks of one phase in registration order. Hooks registered meanwhile wait for the next
    // reset; every hook runs even if an earlier one fails, and the first failure is kept for the
    // caller in *failure. Defined with Runtime::Reset.
    static void RunPhase(Phase phase, std::exception_ptr* failure);

    std::function<void()> reset_;
    Phase phase_;
    std::uint64_t serial_;
    ResetHook* previous_;
    ResetHook* next_ = nullptr;

    // Constant-initialised, so registering during static initialisation meets no ordering problem.
    static constinit inline ResetHook* first_ = nullptr;
    static constinit inline ResetHook* last_ = nullptr;
    static constinit inline ResetHook* cursor_ = nullptr;
    static constinit inline std::uint64_t lastSerial_ = 0;
};

}  // namespace Engine
