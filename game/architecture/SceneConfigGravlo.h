#pragma once

#include "framework/SceneConfigBase.h"

namespace Gravlo::Architecture {

// "MainScene": every repository, interactor and the UI controller of the game, in start-up order.
class SceneConfigGravlo final : public Orvex::Architecture::SceneConfigBase {
public:
    static constexpr const char* kSceneName = "MainScene";
    SceneConfigGravlo() : SceneConfigBase(kSceneName) {}

    Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> CreateAllRepositories() override;
    Orvex::Architecture::TypeMap<Orvex::Architecture::IInteractor> CreateAllInteractors() override;
    Orvex::UI::IUIController* CreateUIController() override;
};

}  // namespace Gravlo::Architecture
