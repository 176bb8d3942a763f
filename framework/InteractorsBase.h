/*
 * Gives the generic registry its interactor-specific names, its status event and its source of
 * items. CreateAllInteractors has to run before the initialise and start passes, which otherwise
 * find an empty map.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/IInteractor.h"
#include "framework/ISceneConfig.h"
#include "framework/Registry.h"

namespace Orvex::Architecture {

// The registry of one scene's interactors, keyed by concrete type, in creation order.
class InteractorsBase : public Registry<IInteractor> {
public:
    explicit InteractorsBase(ISceneConfig& sceneConfig) : sceneConfig_(sceneConfig) {}

    Engine::Event<const std::string&> OnInteractorBaseStatusChangedEvent;

    // Take replaces the whole map once the configuration has returned, so a lookup in this
    // registry from an interactor's OnCreate does not find its new siblings.
    void CreateAllInteractors() { Take(sceneConfig_.CreateAllInteractors()); }
    Engine::RoutineHandle InitializeAllInteractors() { return InitializeAll(); }
    void StartAllInteractors() { StartAll(); }

    template <class T>
    T* GetInteractor() const {
        return Get<T>();
    }
    template <class T>
    std::vector<T*> GetInteractors() const {
        return GetAll<T>();
    }

private:
    Engine::Event<const std::string&>& statusEvent() final { return OnInteractorBaseStatusChangedEvent; }

    // Held by reference: the configuration must outlive the registry.
    ISceneConfig& sceneConfig_;
};

}  // namespace Orvex::Architecture
