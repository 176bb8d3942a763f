#pragma once

#include <memory>
#include <string>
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
class StageStarsRepository;

// Builds, starts and restarts the live stage, and advances and saves the progress after a win. Every
// win and every attempt's depth also goes to the stage's bests. A replay of a won stage is played like
// any stage, but its win leaves the story's progress where it was.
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
    // The story's stage: after a replay, the one the story had reached.
    void StartNextStage();
    void RefreshStage();
    // Builds a won catalogue stage in place of the live one; false, with the reason logged, when
    // ReplayRefusal gives one.
    bool ReplayStage(int catalogueIndex);
    // Empty when the catalogue stage can be replayed now, else why not.
    std::string ReplayRefusal(int catalogueIndex) const;
    // The live (or just won) stage is a replay.
    bool isReplaying() const { return replaying_; }
    // How far down the live stage the ball is, 0 to 1 (1 once won); and the deepest any earlier
    // attempt of that stage got.
    float depth() const;
    float bestDepth() const;
    // The best stars of the catalogue's stages, summed (a stage no longer in it counts no more), and
    // what they could sum to.
    int starTotal() const;
    int starsAvailable() const;
    StageObject& SetupStage(StageObject& stageObject);
    void AddBreakableObstacleToMap(BreakableObstacle& obstacle);
    void SaveStage(StageObject& stg);

    // Builds this run's daily stage in place of the story's; false when the run offers none. Its
    // win goes to the daily record, not the story's progress, and the next stage built is the
    // story's again.
    bool StartDailyStage();
    bool isPlayingDaily() const { return dailyStage_ && dailyStage_ == currentStage; }
    // Builds the story's stage again after a replay or the daily stage; false (nothing to do) while
    // the story's stage is the one played.
    bool ReturnToStory();

protected:
    void Initialize() override;
    void OnInitialized() override;

private:
    enum class Played { Story, Replay, Daily };
    // Everything that tells what is played is set before the stage's events are raised.
    void BuildStage(const Engine::Template& stageTemplate, Played played);
    // The attempt a replay, the daily stage or the story's return takes the place of ends here,
    // unreported: it neither lost nor won.
    void LeaveLiveStage();
    void OnDailyStageEnds(StageObject& stg, bool success);
    void onStageEnds(StageObject& stg, bool success);
    const StageInfo* CatalogueStage(int catalogueIndex) const;

    std::vector<std::shared_ptr<StageInfo>> _stageInfoMap;
    StageRepository* _repository = nullptr;
    StageStarsRepository* _bests = nullptr;
    bool replaying_ = false;
    std::string stageId_;      // of the live or just won stage
    double attemptStart_ = 0;  // game time the live attempt began
    // Won, it stays in currentStage until the end of the frame that destroys it.
    bool currentStageWon_ = false;
    std::unique_ptr<StageAnalytics> _analytics;
    Engine::Connection stageEnd_;
    Engine::Ref<StageObject> dailyStage_;  // the live daily stage, while there is one
};

}  // namespace Gravlo::Gameplay
