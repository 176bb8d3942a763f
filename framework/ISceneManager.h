#pragma once

#include <functional>

#include "engine/Routine.h"
#include "framework/IScene.h"
#include "framework/ISceneConfig.h"

namespace Orvex::Architecture {

using SceneLoadedCallback = std::function<void(ISceneConfig&)>;

// Brings scenes up and knows the current one.
class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    virtual IScene* sceneActual() const = 0;
    virtual Engine::RoutineHandle InitializeCurrentScene(SceneLoadedCallback sceneLoadedCallback) = 0;
};

}  // namespace Orvex::Architecture
