#pragma once

#include "engine/Event.h"
#include "framework/IRepository.h"
#include "framework/Lifecycle.h"

namespace Orvex::Architecture {

class Game;

// Base of every repository: the shared lifecycle plus the record the save store reads and writes.
class Repository : public Lifecycle<IRepository> {
public:
    Engine::Event<Repository&> OnRepositoryInitializedEvent;
    Engine::Event<Repository&> OnRepositoryStartedEvent;

    virtual int version() const { return 1; }

    template <class T>
    T* GetInteractor() const;

private:
    std::string kind() const final { return "Repository"; }
    std::string label() const final { return "REPO"; }
    void RaiseInitialized() final { OnRepositoryInitializedEvent.Raise(*this); }
    void RaiseStarted() final { OnRepositoryStartedEvent.Raise(*this); }
};

}  // namespace Orvex::Architecture

#include "framework/Game.h"

template <class T>
T* Orvex::Architecture::Repository::GetInteractor() const {
    return Game::GetInteractor<T>();
}
