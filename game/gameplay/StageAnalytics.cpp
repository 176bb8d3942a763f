/*
 * Turns the stage interactor's start, completion and defeat events into an analytics event and,
 * outside replays, a publisher SDK call. Nothing is sent until SubscribeOnEvents has connected the
 * three handlers. Each handler then reads the interactors at the moment of the event, so their
 * fields must already describe the stage in question; no copy is kept here.
 */
#include "game/gameplay/StageAnalytics.h"

#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StarsInteractor.h"
#include "sdk/PublisherSdk.h"
#include "services/analytics/Analytics.h"

namespace Gravlo::Gameplay {

using Orvex::AnalyticsService::Analytics;
using Orvex::AnalyticsService::AnalyticsEvent;

StageAnalytics::StageAnalytics(StageInteractor& stagesInteractor, StarsInteractor& starsInteractor)
    : _stagesInteractor(stagesInteractor), _starsInteractor(starsInteractor) {}

void StageAnalytics::SubscribeOnEvents() {
    stageCompleted_ =
        _stagesInteractor.OnStageCompletedEvent.Connect(this, &StageAnalytics::OnStageCompleted);
    stageStarted_ = _stagesInteractor.OnStageStartedEvent.Connect(this, &StageAnalytics::OnStageStarted);
    stageDefeated_ = _stagesInteractor.OnStageDefeatedEvent.Connect(this, &StageAnalytics::OnStageDefeated);
}

AnalyticsEvent::Parameters StageAnalytics::StageParameters() const {
    const StageObject* stage = _stagesInteractor.currentStage.get();
    // With no current stage, or one without info, the id is reported as "stage_0".
    const int stageIndex = stage && stage->info() ? stage->info()->stageIndex() : 0;
    // The index is the win count and the id the catalogue position, so the two need not match.
    // After a build with 7 wins, a story victory saves 8, but lastUnlockedLevelIndex stays 7 until
    // the next build, so start and completion carry the same number.
    return {{PARAMETER_STAGE_INDEX, _stagesInteractor.lastUnlockedLevelIndex},
            {PARAMETER_STAGE_ID, "stage_" + std::to_string(stageIndex)}};
}

// Last, so a story stage's events read as they always have.
AnalyticsEvent::Parameters StageAnalytics::MarkedIfReplay(AnalyticsEvent::Parameters parameters) const {
    if (_stagesInteractor.isReplaying()) parameters.emplace_back(PARAMETER_REPLAY, true);
    return parameters;
}

void StageAnalytics::LogLevelStart() {
    Analytics::Log(AnalyticsEvent(EVENT_NAME_STAGE_START, MarkedIfReplay(StageParameters())));
    if (_stagesInteractor.isReplaying()) return;
    Sdk::PublisherSdk::Instance().LevelStart(_stagesInteractor.lastUnlockedLevelIndex);
}

void StageAnalytics::LogLevelComplete() {
    AnalyticsEvent::Parameters parameters = StageParameters();
    parameters.emplace_back(PARAMETER_STARS_COUNT, _starsInteractor.starsCollected);
    Analytics::Log(AnalyticsEvent(EVENT_NAME_STAGE_COMPLETE, MarkedIfReplay(std::move(parameters))));
    if (_stagesInteractor.isReplaying()) return;
    Sdk::PublisherSdk::Instance().LevelFinish(true,
                                              static_cast<float>(_stagesInteractor.lastUnlockedLevelIndex));
}

void StageAnalytics::LogLevelDefeat() {
    AnalyticsEvent::Parameters parameters = StageParameters();
    // A loss reports the stars counted when the event arrives, in the same third place as a win.
    parameters.emplace_back(PARAMETER_STARS_COUNT, _starsInteractor.starsCollected);
    Analytics::Log(AnalyticsEvent(EVENT_NAME_STAGE_DEFEAT, MarkedIfReplay(std::move(parameters))));
    if (_stagesInteractor.isReplaying()) return;
    Sdk::PublisherSdk::Instance().LevelFinish(false,
                                              static_cast<float>(_stagesInteractor.lastUnlockedLevelIndex));
}

}  // namespace Gravlo::Gameplay
