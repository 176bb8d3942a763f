/*
 * Fills in the role-specific parts of the shared lifecycle for interactors: the names used in its
 * texts and the two typed events. It also gives subclasses short lookups that go through Game to
 * the current scene.
 */
#pragma once

#include "engine/Event.h"
#include "framework/IInteractor.h"
#include "framework/Lifecycle.h"

namespace Orvex::Architecture {

// Base of every interactor; one with no overrides is valid.
class Interactor : public Lifecycle<IInteractor> {
public:
    Engine::Event<Interactor&> OnInteractorInitializedEvent;
    Engine::Event<Interactor&> OnInteractorStartedEvent;

protected:
    template <class T>
    T* GetInteractor() const;
    template <class T>
    T* GetRepository() const;

private:
    std::string kind() const final { return "Interactor"; }
    std::string label() const final { return "INTERACTOR"; }
    // Lifecycle knows only its interface parameter, so the event carrying an Interactor& is raised
    // from here.
    void RaiseInitialized() final { OnInteractorInitializedEvent.Raise(*this); }
    void RaiseStarted() final { OnInteractorStartedEvent.Raise(*this); }
};

}  // namespace Orvex::Architecture

#include "framework/Game.h"

template <class T>
T* Orvex::Architecture::Interactor::GetInteractor() const {
    // Resolved on each call against the scene that is current then; throws a null-reference error
    // if there is none. The body sits below the class because it needs Game's full definition.
    return Game::GetInteractor<T>();
}

template <class T>
T* Orvex::Architecture::Interactor::GetRepository() const {
    return Game::GetRepository<T>();
}
