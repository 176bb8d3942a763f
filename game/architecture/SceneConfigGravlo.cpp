/*
 * Builds what the main scene runs on: its repositories, its interactors and its UI controller.
 * Each map is a new local one, filled by one call per type and returned by value, so this class
 * keeps no state between calls. The order of the calls is the start-up order, which makes it part
 * of the behaviour.
 */
#include "game/architecture/SceneConfigGravlo.h"

#include "engine/Resources.h"
#include "framework/ui/UIControllerBase.h"
#include "game/daily/DailyRepository.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StageStarsRepository.h"
#include "game/gameplay/StarsInteractor.h"
#include "game/gameplay/WorldInteractor.h"
#include "game/skins/PlayerSkinCollectingInteractor.h"
#include "game/skins/PlayerSkinCollectingRepository.h"
#include "game/skins/SkinsInteractor.h"
#include "game/skins/SkinsRepository.h"
#include "services/ads/ADSInteractor.h"
#include "services/ads/ADSRepository.h"

namespace Gravlo::Architecture {

using namespace Orvex::Architecture;

TypeMap<IRepository> SceneConfigGravlo::CreateAllRepositories() {
    TypeMap<IRepository> repositories;
    // Moving a line here moves that repository's place in the load, so a new one goes at the end.
    CreateRepository<Gameplay::StageRepository>(repositories);
    CreateRepository<Skins::SkinsRepository>(repositories);
    CreateRepository<Skins::PlayerSkinCollectingRepository>(repositories);
    CreateRepository<Orvex::Monetization::ADSRepository>(repositories);
    // Last, so the four records before it keep their order and their frames of the load.
    CreateRepository<Gameplay::StageStarsRepository>(repositories);
    CreateRepository<Daily::DailyRepository>(repositories);
    return repositories;
}

TypeMap<IInteractor> SceneConfigGravlo::CreateAllInteractors() {
    TypeMap<IInteractor> interactors;
    // The same holds here: these lines set the order in which interactors start.
    CreateInteractor<Gameplay::StageInteractor>(interactors);
    CreateInteractor<Gameplay::InputInteractor>(interactors);
    CreateInteractor<Gameplay::WorldInteractor>(interactors);
    CreateInteractor<Gameplay::StarsInteractor>(interactors);
    CreateInteractor<Skins::SkinsInteractor>(interactors);
    CreateInteractor<Skins::PlayerSkinCollectingInteractor>(interactors);
    CreateInteractor<Orvex::Monetization::ADSInteractor>(interactors);
    return interactors;
}

Orvex::UI::IUIController* SceneConfigGravlo::CreateUIController() {
    // InstantiateAs yields a reference, so the pointer returned is not null; nothing here keeps or
    // deletes the controller.
    return &Engine::Resources::InstantiateAs<Orvex::UI::UIControllerBase>("[INTERFACE]");
}

}  // namespace Gravlo::Architecture
