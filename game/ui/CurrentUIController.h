#pragma once

#include "framework/Game.h"
#include "framework/IScene.h"
#include "framework/ui/IUIController.h"

namespace Gravlo::UI {

// The current scene's UI controller; none before a scene exists.
inline Orvex::UI::IUIController* CurrentUIController() {
    auto* manager = Orvex::Architecture::Game::sceneManager();
    auto* scene = manager ? manager->sceneActual() : nullptr;
    return scene ? scene->uiController() : nullptr;
}

}  // namespace Gravlo::UI
