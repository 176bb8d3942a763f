#pragma once

#include <string>

#include "engine/Routine.h"

namespace Orvex::Architecture {

// A scene service that holds logic over repositories, other interactors and the scene's objects.
class IInteractor {
public:
    virtual ~IInteractor() = default;
    virtual bool isInitialized() const = 0;
    virtual void OnCreate() = 0;
    virtual Engine::RoutineHandle InitializeAsync() = 0;
    virtual void Start() = 0;
    virtual std::string GetStatusStartInitializing() const = 0;
    virtual std::string GetStatusCompleteInitializing() const = 0;
    virtual std::string GetStatusStart() const = 0;
};

}  // namespace Orvex::Architecture
