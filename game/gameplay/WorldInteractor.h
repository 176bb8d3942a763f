#pragma once

#include "engine/Ref.h"
#include "framework/Interactor.h"

namespace Gravlo::Gameplay {

class World;

// Creates the world from its template while the scene initialises.
class WorldInteractor final : public Orvex::Architecture::Interactor {
public:
    static constexpr const char* PATH_PREFAB_WORLD = "World";

    World* world() const { return world_.get(); }

protected:
    Engine::Routine InitializeRoutine() override;

private:
    void CreateWorld();

    Engine::Ref<World> world_;
};

}  // namespace Gravlo::Gameplay
