#pragma once

#include <memory>
#include <string>

#include "framework/IInteractor.h"
#include "framework/IRepository.h"
#include "framework/TypeMap.h"

namespace Orvex::UI {
class IUIController;
}

namespace Orvex::Architecture {

// Declares what one engine scene consists of: its repositories, interactors and UI controller.
class ISceneConfig {
public:
    virtual ~ISceneConfig() = default;
    virtual const std::string& sceneName() const = 0;
    virtual TypeMap<IRepository> CreateAllRepositories() = 0;
    virtual TypeMap<IInteractor> CreateAllInteractors() = 0;
    // The controller is a component of an instantiated template; the scene keeps a weak handle.
    virtual UI::IUIController* CreateUIController() = 0;
};

}  // namespace Orvex::Architecture
