/*
 * Instantiates the input template and keeps a reference to its controller, which the ball and the
 * scene controller fetch here.
 */
#include "game/gameplay/InputInteractor.h"

#include "engine/Resources.h"
#include "game/gameplay/InputController.h"

namespace Gravlo::Gameplay {

void InputInteractor::CreateInputController() {
    inputController_ = &Engine::Resources::InstantiateAs<InputController>(PATH_PREFAB_INPUT_CONTROLLER);
}

}  // namespace Gravlo::Gameplay
