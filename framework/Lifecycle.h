#pragma once

#include <stdexcept>
#include <string>

#include "engine/Routine.h"
#include "engine/TypeName.h"
#include "framework/Coroutines.h"
#include "framework/Errors.h"
#include "framework/State.h"

namespace Orvex::Architecture {

// The lifecycle repositories and interactors share: initialise once (possibly over several frames),
// then start. `kind` names the role in the errors ("Repository", "Interactor") and `label` in the
// status texts ("REPO", "INTERACTOR").
template <class Interface>
class Lifecycle : public Interface {
public:
    State state() const { return state_; }
    bool isInitialized() const final { return state_ == State::Initialized; }

    Engine::RoutineHandle InitializeAsync() final {
        if (state_ == State::Initializing)
            throw std::logic_error(
                kind() + " " + fullName() + " is initializing now" +
                (failure_.empty() ? "" : " (its initialisation failed: " + failure_ + ")"));
        if (state_ == State::Initialized)
            throw std::logic_error(kind() + " " + fullName() + " is already initialized");
        return Tools::Coroutines::StartRoutine(InitializeSequence());
    }

    void Start() final {
        OnStart();
        RaiseStarted();
    }

    void OnCreate() override {}
    std::string GetStatusStartInitializing() const override {
        return label() + " START INITIALIZING: " + fullName();
    }
    std::string GetStatusCompleteInitializing() const override {
        return label() + " INITIALIZING COMPLETE: " + fullName();
    }
    std::string GetStatusStart() const final { return label() + " STARTED: " + fullName(); }

protected:
    virtual void Initialize() {}
    // The default finishes at once, which lets a subclass without frame-spanning work leave it
    // alone.
    virtual Engine::Routine InitializeRoutine() { co_return; }
    virtual void OnInitialized() {}
    virtual void OnStart() {}

    // typeid on *this gives the concrete class, but only once construction is over; in a base
    // constructor it would name that base.
    std::string fullName() const { return Engine::TypeName(typeid(*this)); }

private:
    virtual std::string kind() const = 0;
    virtual std::string label() const = 0;
    virtual void RaiseInitialized() = 0;
    virtual void RaiseStarted() = 0;

    // A failure of either hook reaches whoever awaits this routine named by type and phase; the
    // object stays Initializing, as it never finished.
    Engine::Routine InitializeSequence() {
        state_ = State::Initializing;
        try {
            Initialize();
            co_await Tools::Coroutines::StartRoutine(InitializeRoutine());
        } catch (...) {
            failure_ = CurrentErrorMessage();
            throw StartupError(fullName(), "initialising", failure_);
        }
        state_ = State::Initialized;
        OnInitialized();
        RaiseInitialized();
    }

    State state_ = State::NotInitialized;
    std::string failure_;
};

}  // namespace Orvex::Architecture
