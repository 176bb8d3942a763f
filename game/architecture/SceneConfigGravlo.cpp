#include "game/architecture/SceneConfigGravlo.h"

namespace Gravlo::Architecture {

using namespace Orvex::Architecture;

TypeMap<IRepository> SceneConfigGravlo::CreateAllRepositories() {
    TypeMap<IRepository> repositories;
    return repositories;
}

TypeMap<IInteractor> SceneConfigGravlo::CreateAllInteractors() {
    TypeMap<IInteractor> interactors;
    return interactors;
}

Orvex::UI::IUIController* SceneConfigGravlo::CreateUIController() { return nullptr; }

}  // namespace Gravlo::Architecture
