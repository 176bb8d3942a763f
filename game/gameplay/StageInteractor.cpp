/*
 * Takes a stage from template to result: BuildStage instantiates it, fills the fields that say
 * what is played and raises the created and started events, and onStageEnds receives the outcome
 * from StageObject. A win is recorded and reported, then the stage is destroyed, while a loss
 * leaves it standing for RefreshStage. Story, replay and daily play share BuildStage and differ in
 * what a win writes. Building does not remove the previous stage, so the replay, daily and return
 * routes call LeaveLiveStage first.
 */
#include "game/gameplay/StageInteractor.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "framework/Game.h"
#include "game/daily/DailyRecord.h"
#include "game/daily/DailyRepository.h"
#include "game/daily/DailyStageOffer.h"
#include "game/gameplay/StageDepth.h"
#include "game/gameplay/StageManager.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StageStarsRepository.h"
#include "game/gameplay/StarsInteractor.h"
#include "game/gameplay/World.h"
#include "game/gameplay/WorldInteractor.h"

namespace Gravlo::Gameplay {

using Orvex::Architecture::Game;

void StageInteractor::Initialize() {
    // Both repositories are fetched first: the build at the end of this method reads the win count
    // through _repository.
    _repository = Game::GetRepository<StageRepository>();
    _bests = Game::GetRepository<StageStarsRepository>();
    lastUnlockedLevelIndex = _repository->repoEntity()->fakeStageIndex;
    // Listening before the first stage is built, so its start is reported.
    _analytics = std::make_unique<StageAnalytics>(*this, *Game::GetInteractor<StarsInteractor>());
    _analytics->SubscribeOnEvents();
    stageEnd_ = StageObject::OnStageEndEvent.Connect(this, &StageInteractor::onStageEnds);
    StageManager::Initialize();
    _stageInfoMap = StageManager::instance()->stagesMap;
    StartCurrentStage();
}

void StageInteractor::OnInitialized() {
    Engine::Log::Info("STAGE INTERACTOR LOADED");
}

void StageInteractor::StartCurrentStage() {
    BuildStage(*StageManager::instance()->GetCurrentStage(), Played::Story);
}

void StageInteractor::StartNextStage() {
    BuildStage(*StageManager::instance()->GetNextStage(), Played::Story);
}

const StageInfo* StageInteractor::CatalogueStage(int catalogueIndex) const {
    for (const auto& info : _stageInfoMap)
        if (info->stageIndex() == catalogueIndex) return info.get();
    return nullptr;
}

std::string StageInteractor::ReplayRefusal(int catalogueIndex) const {
    const StageInfo* info = CatalogueStage(catalogueIndex);
    if (!info) return "the catalogue has no stage " + std::to_string(catalogueIndex);
    if (!_bests->BestOf(info->id()))
        return "stage " + std::to_string(catalogueIndex) + " has not been won yet";
    return {};
}

bool StageInteractor::ReplayStage(int catalogueIndex) {
    // Checked before the live stage is left, so a refused replay does not disturb the running
    // attempt. It also ensures that the second CatalogueStage lookup below is not null.
    if (const std::string refusal = ReplayRefusal(catalogueIndex); !refusal.empty()) {
        Engine::Log::Error("StageInteractor: no replay: " + refusal);
        return false;
    }
    LeaveLiveStage();
    BuildStage(*CatalogueStage(catalogueIndex)->stageObject(), Played::Replay);
    return true;
}

// It goes at the end of the frame; until then its pieces must not meet the ball, nor it hear the
// class-wide contacts of the new stage's pieces, so it is switched off and stops listening now (what
// its destruction does first).
void StageInteractor::LeaveLiveStage() {
    if (!hasLiveStage()) return;
    StageObject& left = *currentStage;
    left.node().SetActive(false);
    left.OnDestroy();
    Engine::Runtime::Destroy(left.node());
}

bool StageInteractor::ReturnToStory() {
    if (!isReplaying() && !isPlayingDaily()) return false;
    LeaveLiveStage();
    StartNextStage();
    return true;
}

void StageInteractor::BuildStage(const Engine::Template& stageTemplate, Played played) {
    Engine::Node& root = Engine::Instantiate(stageTemplate);
    StageObject* stage = root.GetComponent<StageObject>();
    // Thrown before any field is written, so the interactor still describes the previous stage.
    if (!stage) throw std::runtime_error("Stage template " + root.name() + " has no StageObject on its root");
    currentStage = stage;
    currentStageWon_ = false;
    replaying_ = played == Played::Replay;
    dailyStage_ = played == Played::Daily ? Engine::Ref<StageObject>(stage) : Engine::Ref<StageObject>();
    stageId_ = stage->info() ? stage->id() : std::string();
    // Must precede Initialize, which starts listening to contacts: the hit handler and depth() use
    // the ball that is set here.
    SetupStage(*stage);
    stage->Initialize();
    // Refreshed before the events, since the analytics handler reads it when the start is raised.
    lastUnlockedLevelIndex = _repository->repoEntity()->fakeStageIndex;
    attemptStart_ = Engine::Time::time();
    OnStageCreatedEvent.Raise(*stage);
    OnStageStartedEvent.Raise(*stage);
}

// A restart keeps the stage object and the kind of play; the attempt's clock begins anew, and the
// started event is raised without a created one.
void StageInteractor::RefreshStage() {
    currentStage->RefreshStage();
    attemptStart_ = Engine::Time::time();
    OnStageStartedEvent.Raise(*currentStage);
}

float StageInteractor::depth() const {
    // Tested first, so a win reads exactly 1 wherever the ball is.
    if (currentStageWon_) return 1;
    if (!currentStage) return 0;
    const auto* worldInteractor = Game::GetInteractor<WorldInteractor>();
    const World* world = worldInteractor ? worldInteractor->world() : nullptr;
    if (!world || !world->ballStartPoint) return 0;
    return StageDepth(*currentStage, world->ballStartPoint->transform().position().y);
}

int StageInteractor::starTotal() const {
    int total = 0;
    // Stages without a recorded best add nothing.
    for (const auto& info : _stageInfoMap)
        if (const StageStarsEntity::Best* best = _bests->BestOf(info->id())) total += best->stars;
    return total;
}

int StageInteractor::starsAvailable() const {
    return StageStarsEntity::kMostStars * static_cast<int>(_stageInfoMap.size());
}

float StageInteractor::bestDepth() const {
    // Goes by the stored id, so it does not need the won stage object to be alive. An empty id,
    // from a stage without info, reads 0.
    return stageId_.empty() ? 0.0f : _bests->BestDepthOf(stageId_);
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
    // Catalogue indices run from 1, so with 10 stages a win on 9 gives 10, while a win on 10 gives
    // 11, which wraps to the first entry's index.
    if (nextIndex > static_cast<int>(_stageInfoMap.size())) nextIndex = _stageInfoMap.front()->stageIndex();
    StagesEntity entity = _repository->repoEntity() ? *_repository->repoEntity() : StagesEntity{};
    entity.currentStageIndex = nextIndex;
    // Not wrapped: this keeps counting wins across laps of the catalogue.
    ++entity.fakeStageIndex;
    _repository->SetData(entity);
    Game::SaveGame();
}

bool StageInteractor::StartDailyStage() {
    const auto offer = Daily::DailyStageOffer::Current();
    if (!offer) return false;
    LeaveLiveStage();
    BuildStage(*offer->info->stageObject(), Played::Daily);
    return true;
}

namespace {

// The best stars and the streak of the offered date; the story's progress stays where it is.
void SaveDailyWin() {
    auto* repository = Game::GetRepository<Daily::DailyRepository>();
    const auto offer = Daily::DailyStageOffer::Current();
    // Without a repository, its entity or an offer the win goes unrecorded, but the caller still
    // raises the completed event.
    if (!repository || !repository->repoEntity() || !offer) return;
    Daily::DailyEntity entity = *repository->repoEntity();
    Daily::DailyRecord::RecordWin(entity, offer->date,
                                  Game::GetInteractor<StarsInteractor>()->starsCollected);
    repository->SetData(entity);
    Game::SaveGame();
}

}  // namespace

// Kept apart from the catalogue's stages: the daily record takes the win, the story's progress and
// the stage bests are left alone.
void StageInteractor::OnDailyStageEnds(StageObject& stg, bool success) {
    if (!success) {
        OnStageDefeatedEvent.Raise(stg);
        return;
    }
    // Set before the event, so listeners already see hasLiveStage() false and depth() 1.
    if (currentStage == &stg) currentStageWon_ = true;
    SaveDailyWin();
    OnStageCompletedEvent.Raise(stg);
    Engine::Runtime::Destroy(stg.node());
}

void StageInteractor::onStageEnds(StageObject& stg, bool success) {
    // Daily ends branch off here, before anything touches the bests or the story's save.
    if (dailyStage_ == &stg) {
        OnDailyStageEnds(stg, success);
        return;
    }
    if (success) {
        if (currentStage == &stg) currentStageWon_ = true;
        // Before the save, so the save keeps it.
        _bests->RecordWin(stg.id(), Game::GetInteractor<StarsInteractor>()->starsCollected,
                          Engine::Time::time() - attemptStart_);
        if (replaying_) {
            Game::SaveGame();  // the story's progress stays where it is
        } else {
            SaveStage(stg);
        }
        OnStageCompletedEvent.Raise(stg);
        // Destroys stg rather than currentStage, which a listener of the event above may have
        // replaced by building the next stage.
        Engine::Runtime::Destroy(stg.node());
    } else {
        // Measured before the defeat event, while the ball is still where the attempt ended; a
        // listener may restart the stage.
        if (currentStage == &stg) _bests->RecordDepth(stg.id(), depth());
        OnStageDefeatedEvent.Raise(stg);
    }
}

}  // namespace Gravlo::Gameplay
