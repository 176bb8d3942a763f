/*
 * Drives a stage from template to result. BuildStage instantiates a template, gives it the
 * container and the ball through SetupStage, initializes it and announces it. The stage's static
 * end event comes back to onStageEnds: a win saves the progress and destroys the stage, a loss
 * leaves it in place for RefreshStage. StartNextStage reads the saved index, so it must follow the
 * save that a win makes.
 */
#include "game/gameplay/StageInteractor.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "framework/Game.h"
#include "game/gameplay/StageManager.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StarsInteractor.h"

namespace Gravlo::Gameplay {

using Orvex::Architecture::Game;

void StageInteractor::Initialize() {
    _repository = Game::GetRepository<StageRepository>();
    lastUnlockedLevelIndex = _repository->repoEntity()->fakeStageIndex;
    // Listening before the first stage is built, so its start is reported.
    _analytics = std::make_unique<StageAnalytics>(*this, *Game::GetInteractor<StarsInteractor>());
    _analytics->SubscribeOnEvents();
    stageEnd_ = StageObject::OnStageEndEvent.Connect(this, &StageInteractor::onStageEnds);
    // Gives StageManager the repository that StartCurrentStage needs to find the saved index.
    // StageManager's Awake must have run already, as it sets the instance used from here on.
    StageManager::Initialize();
    _stageInfoMap = StageManager::instance()->stagesMap;
    StartCurrentStage();
}

void StageInteractor::OnInitialized() {
    Engine::Log::Info("STAGE INTERACTOR LOADED");
}

void StageInteractor::StartCurrentStage() {
    BuildStage(*StageManager::instance()->GetCurrentStage());
}

void StageInteractor::StartNextStage() {
    BuildStage(*StageManager::instance()->GetNextStage());
}

void StageInteractor::BuildStage(const Engine::Template& stageTemplate) {
    Engine::Node& root = Engine::Instantiate(stageTemplate);
    StageObject* stage = root.GetComponent<StageObject>();
    if (!stage) throw std::runtime_error("Stage template " + root.name() + " has no StageObject on its root");
    currentStage = stage;
    currentStageWon_ = false;
    // The ball references go in before Initialize, which starts listening for contacts.
    SetupStage(*stage);
    stage->Initialize();
    lastUnlockedLevelIndex = _repository->repoEntity()->fakeStageIndex;
    OnStageCreatedEvent.Raise(*stage);
    OnStageStartedEvent.Raise(*stage);
}

void StageInteractor::RefreshStage() {
    currentStage->RefreshStage();
    OnStageStartedEvent.Raise(*currentStage);
}

StageObject& StageInteractor::SetupStage(StageObject& stageObject) {
    const StageManager& manager = *StageManager::instance();
    stageObject.node().SetParent(manager.container.get(), true);
    stageObject.ball = manager.ball;
    stageObject.ballCollider = manager.ballCollider;
    return stageObject;
}

void StageInteractor::AddBreakableObstacleToMap(BreakableObstacle& obstacle) {
    currentStage->AddBreakableObstacleToMap(obstacle);
}

void StageInteractor::SaveStage(StageObject& stg) {
    int nextIndex = stg.info()->stageIndex() + 1;
    // Stages count from 1, so an index equal to the size is still a stage. With 30 stages, winning
    // 29 gives 30, which stays; winning 30 gives 31, which wraps to the first entry's index.
    if (nextIndex > static_cast<int>(_stageInfoMap.size())) nextIndex = _stageInfoMap.front()->stageIndex();
    StagesEntity entity = _repository->repoEntity() ? *_repository->repoEntity() : StagesEntity{};
    entity.currentStageIndex = nextIndex;
    // Counts wins and does not wrap, so it keeps growing when currentStageIndex goes back to the
    // start.
    ++entity.fakeStageIndex;
    _repository->SetData(entity);
    Game::SaveGame();
}

void StageInteractor::onStageEnds(StageObject& stg, bool success) {
    if (success) {
        if (currentStage == &stg) currentStageWon_ = true;
        SaveStage(stg);
        OnStageCompletedEvent.Raise(stg);
        // Comes last, so listeners to the completed event still receive an existing stage.
        Engine::Runtime::Destroy(stg.node());
    } else {
        OnStageDefeatedEvent.Raise(stg);
    }
}

}  // namespace Gravlo::Gameplay
