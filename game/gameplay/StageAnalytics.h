/*
 * Declares the listener that stands between the stage events and the two reporting targets. The
 * private handlers ignore the stage they are given and call the matching log method, which reads
 * the stage and the stars from the interactors instead. The strings below are the names that
 * events and parameters are sent under.
 */
#pragma once

#include "engine/Connection.h"
#include "services/analytics/AnalyticsEvent.h"

namespace Gravlo::Gameplay {

class StageInteractor;
class StageObject;
class StarsInteractor;

// Reports every stage start, completion and defeat to analytics and to the publisher's SDK. A replay's
// events carry "replay" = true and go to analytics only: the publisher counts the story's levels.
class StageAnalytics {
public:
    static constexpr const char* EVENT_NAME_STAGE_START = "stage_start";
    static constexpr const char* EVENT_NAME_STAGE_COMPLETE = "stage_complete";
    static constexpr const char* EVENT_NAME_STAGE_DEFEAT = "stage_defeat";
    static constexpr const char* PARAMETER_STAGE_INDEX = "stage_index";
    static constexpr const char* PARAMETER_STAGE_ID = "stage_id";
    static constexpr const char* PARAMETER_STARS_COUNT = "stage_count";
    static constexpr const char* PARAMETER_REPLAY = "replay";

    StageAnalytics(StageInteractor& stagesInteractor, StarsInteractor& starsInteractor);
    // The handlers are connected to this object's address, which a copy would not share.
    StageAnalytics(const StageAnalytics&) = delete;
    StageAnalytics& operator=(const StageAnalytics&) = delete;

    void SubscribeOnEvents();

private:
    void LogLevelStart();
    void LogLevelComplete();
    void LogLevelDefeat();
    void OnStageStarted(StageObject&) { LogLevelStart(); }
    void OnStageCompleted(StageObject&) { LogLevelComplete(); }
    void OnStageDefeated(StageObject&) { LogLevelDefeat(); }
    Orvex::AnalyticsService::AnalyticsEvent::Parameters StageParameters() const;
    Orvex::AnalyticsService::AnalyticsEvent::Parameters MarkedIfReplay(
        Orvex::AnalyticsService::AnalyticsEvent::Parameters parameters) const;

    // Held by reference, so both interactors must outlive this object; StageInteractor owns it
    // through a unique_ptr.
    StageInteractor& _stagesInteractor;
    StarsInteractor& _starsInteractor;
    Engine::Connection stageCompleted_;
    Engine::Connection stageStarted_;
    Engine::Connection stageDefeated_;
};

}  // namespace Gravlo::Gameplay
