#pragma once

#include "engine/Ref.h"
#include "framework/Interactor.h"

namespace Gravlo::Gameplay {

class InputController;

// Creates the input controller from its template while the scene initialises.
class InputInteractor final : public Orvex::Architecture::Interactor {
public:
    static constexpr const char* PATH_PREFAB_INPUT_CONTROLLER = "[INPUT]";

    InputController* inputController() const { return inputController_.get(); }

protected:
    void Initialize() override { CreateInputController(); }

private:
    void CreateInputController();

    Engine::Ref<InputController> inputController_;
};

}  // namespace Gravlo::Gameplay
