#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "framework/ISceneConfig.h"

namespace Orvex::Architecture {

class SceneConfigBase : public ISceneConfig {
public:
    explicit SceneConfigBase(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const final { return sceneName_; }

protected:
    // Constructs a T into the map under T (replacing an entry of that type), then runs its OnCreate.
    template <class T>
    T& CreateRepository(TypeMap<IRepository>& repositoriesMap) {
        return Create<T>(repositoriesMap);
    }
    template <class T>
    T& CreateInteractor(TypeMap<IInteractor>& interactorsMap) {
        return Create<T>(interactorsMap);
    }

private:
    template <class T, class Item>
    static T& Create(TypeMap<Item>& map) {
        auto created = std::make_shared<T>();
        map.Set(typeid(T), created);
        created->OnCreate();
        return *created;
    }

    std::string sceneName_;
};

}  // namespace Orvex::Architecture
