#pragma once

#include <memory>
#include <vector>

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "framework/Interactor.h"
#include "game/gameplay/StageAnalytics.h"
#include "game/gameplay/StageInfo.h"

namespace Engine {
class Template;
}

namespace Gravlo::Gameplay {

class BreakableObstacle;
class StageObject;
class StageRepository;

// Builds, starts and restarts the live stage, and advances and saves the progress after a win.
class StageInteractor final : public Orvex::Architecture::Interactor {
public:
    Engine::Event<StageObject&> OnStageCreatedEvent;
    Engine::Event<StageObject&> OnStageStartedEvent;  // new or refreshed attempt
    Engine::Event<StageObject&> OnStageDefeatedEvent;
    Engine::Event<StageObject&> OnStageCompletedEvent;  // progress already saved

    // The live stage; after a win it still names the won stage until the next one is built.
    Engine::Ref<StageObject> currentStage;
    // The wins counted when the current stage was built; the HUD shows it + 1.
    int lastUnlockedLevelIndex = 0;

    // A stage is built and not won: being played, or lost and waiting for its restart.
    bool hasLiveStage() const { return currentStage && !currentStageWon_; }

    void StartCurrentStage();
    void StartNextStage();
    void RefreshStage();
    StageObject& SetupStage(StageObject& stageObject);
    void AddBreakableObstacleToMap(BreakableObstacle& obstacle);
    void SaveStage(StageObject& stg);

protected:
    void Initialize() override;
    void OnInitialized() override;

private:
    void BuildStage(const Engine::Template& stageTemplate);
    void onStageEnds(StageObject& stg, bool success);

    std::vector<std::shared_ptr<StageInfo>> _stageInfoMap;
    StageRepository* _repository = nullptr;
    // Won, it stays in currentStage until the end of the frame that destroys it.
    bool currentStageWon_ = false;
    std::unique_ptr<StageAnalytics> _analytics;
    Engine::Connection stageEnd_;
};

}  // namespace Gravlo::Gameplay
