/*
 * Defines what a scene offers the rest of the framework: creation, asynchronous initialisation,
 * start, save and typed lookups. Virtual functions cannot be templates, so the lookups are plain
 * templates that reach the implementation through the two virtual registry accessors.
 */
#pragma once

#include <vector>

#include "engine/Routine.h"
#include "framework/InteractorsBase.h"
#include "framework/RepositoriesBase.h"

namespace Orvex::UI {
// A forward declaration is enough, since only a pointer to the controller is used here.
class IUIController;
}

namespace Orvex::Architecture {

// The framework object built for one engine scene. The typed lookups go to its two registries.
class IScene {
public:
    virtual ~IScene() = default;
    virtual UI::IUIController* uiController() const = 0;
    virtual void CreateInstances() = 0;
    virtual Engine::RoutineHandle InitializeAsync() = 0;
    virtual void Start() = 0;
    virtual void Save() = 0;
    virtual RepositoriesBase& repositoriesBase() = 0;
    virtual InteractorsBase& interactorsBase() = 0;

    template <class T>
    T* GetRepository() {
        // Throws KeyNotFoundError when nothing registered is a T, so the result needs no null
        // check.
        return repositoriesBase().GetRepository<T>();
    }
    template <class T>
    std::vector<T*> GetRepositories() {
        // Unlike the single lookup, finding no match gives an empty vector.
        return repositoriesBase().GetRepositories<T>();
    }
    template <class T>
    T* GetInteractor() {
        return interactorsBase().GetInteractor<T>();
    }
    template <class T>
    std::vector<T*> GetInteractors() {
        return interactorsBase().GetInteractors<T>();
    }
};

}  // namespace Orvex::Architecture
