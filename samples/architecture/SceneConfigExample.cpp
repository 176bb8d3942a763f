/*
 * Builds the parts of the sample's scene: the repositories and interactors go into maps that are
 * returned by value, and the user interface is instantiated from its resource path.
 */
#include "samples/architecture/SceneConfigExample.h"

#include "engine/Resources.h"
#include "framework/ui/UIControllerBase.h"
#include "samples/architecture/DummyInteractor.h"
#include "samples/architecture/DummyRepository.h"
#include "samples/architecture/content/InterfaceExample.h"

namespace Orvex::Samples::Architecture {

using namespace Orvex::Architecture;

TypeMap<IRepository> SceneConfigExample::CreateAllRepositories() {
    TypeMap<IRepository> repositories;
    // A further repository needs its own call here; this is the only one added to the map.
    CreateRepository<DummyRepository>(repositories);
    return repositories;
}

TypeMap<IInteractor> SceneConfigExample::CreateAllInteractors() {
    TypeMap<IInteractor> interactors;
    CreateInteractor<DummyInteractor>(interactors);
    return interactors;
}

Orvex::UI::IUIController* SceneConfigExample::CreateUIController() {
    // InstantiateAs returns a reference, so the caller gets the address of an existing object and
    // never null.
    return &Engine::Resources::InstantiateAs<Orvex::UI::UIControllerBase>(Content::InterfaceExample::kPath);
}

}  // namespace Orvex::Samples::Architecture
