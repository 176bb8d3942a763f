#pragma once

#include <string>
#include <vector>

#include "framework/IRepository.h"
#include "framework/ISceneConfig.h"
#include "framework/Registry.h"

namespace Orvex::Architecture {

// The registry of one scene's repositories, keyed by concrete type, in creation order.
class RepositoriesBase : public Registry<IRepository> {
public:
    explicit RepositoriesBase(ISceneConfig& sceneConfig) : sceneConfig_(sceneConfig) {}

    Engine::Event<const std::string&> OnRepositoriesBaseStatusChangedEvent;

    // The configuration fills a new map; lookups see it only once it has returned.
    void CreateAllRepositories() { Take(sceneConfig_.CreateAllRepositories()); }
    Engine::RoutineHandle InitializeAllRepositories() { return InitializeAll(); }
    void StartAllRepositories() { StartAll(); }

    template <class T>
    T* GetRepository() const {
        return Get<T>();
    }
    template <class T>
    std::vector<T*> GetRepositories() const {
        return GetAll<T>();
    }

private:
    Engine::Event<const std::string&>& statusEvent() final { return OnRepositoriesBaseStatusChangedEvent; }

    ISceneConfig& sceneConfig_;
};

}  // namespace Orvex::Architecture
