#pragma once

#include "framework/SceneConfigBase.h"

namespace Orvex::Samples::Architecture {

// "GameArchitectureExample": one repository, one interactor and the interface's UI controller — the
// one place that names them all, in the order the scene creates, initialises and starts them.
class SceneConfigExample final : public Orvex::Architecture::SceneConfigBase {
public:
    static constexpr const char* kSceneName = "GameArchitectureExample";
    SceneConfigExample() : SceneConfigBase(kSceneName) {}

    Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> CreateAllRepositories() override;
    Orvex::Architecture::TypeMap<Orvex::Architecture::IInteractor> CreateAllInteractors() override;
    Orvex::UI::IUIController* CreateUIController() override;
};

}  // namespace Orvex::Samples::Architecture
