#pragma once

#include <cstdint>

#include "engine/Connection.h"
#include "engine/Event.h"
#include "framework/Interactor.h"

namespace Gravlo::Gameplay {

class SceneController;
class StageStar;

// Counts the stars collected in the current attempt; every new attempt starts again from 0. The
// count is not saved.
class StarsInteractor final : public Orvex::Architecture::Interactor {
public:
    std::int32_t starsCollected = 0;

    // The count changed or was reset.
    Engine::Event<> OnStarCountChangedEvent;

    void AddStar(StageStar* star);
    void Reset();

    void OnCreate() override;

protected:
    void Initialize() override { starsCollected = 0; }

private:
    void OnGameInitialized();
    void OnSceneUpdated();

    Engine::Event<StageStar*> OnStarCollectedEvent;
    SceneController* sceneController = nullptr;
    Engine::Connection gameInitialized_;
    Engine::Connection sceneUpdated_;
};

}  // namespace Gravlo::Gameplay
