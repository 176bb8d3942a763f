/*
 * Supplies the scene's repositories, interactors and UI controller, each from its own factory
 * method. Both maps are built locally and returned by value, so every call creates a fresh set.
 */
#include "SceneConfigExample.h"

#include "DummyInteractor.h"
#include "DummyRepository.h"
#include "content/InterfaceExample.h"
#include "engine/Resources.h"
#include "framework/ui/UIControllerBase.h"

namespace Orvex::Samples::Architecture {

using namespace Orvex::Architecture;

TypeMap<IRepository> SceneConfigExample::CreateAllRepositories() {
    TypeMap<IRepository> repositories;
    CreateRepository<DummyRepository>(repositories);
    return repositories;
}

TypeMap<IInteractor> SceneConfigExample::CreateAllInteractors() {
    TypeMap<IInteractor> interactors;
    CreateInteractor<DummyInteractor>(interactors);
    return interactors;
}

// InstantiateAs yields a reference, so the pointer handed back is never null.
Orvex::UI::IUIController* SceneConfigExample::CreateUIController() {
    return &Engine::Resources::InstantiateAs<Orvex::UI::UIControllerBase>(Content::InterfaceExample::kPath);
}

}  // namespace Orvex::Samples::Architecture
