/*
 * Base behaviour of a live stage state: completing a stage counts it and notifies subscribers,
 * whereas SetHighscore stores its value silently.
 */
#include "game/gameplay/StageState.h"

#include "framework/Errors.h"
#include "game/gameplay/StageInfo.h"

namespace Gravlo::Gameplay {

StageState::StageState(const StageInfo& info)
    : id(info.id()), isSecretStage(info.isSecretStage()), isStageLocked(info.isStageLocked()) {}

StageState::StageState(const std::string& stateJson) {
    // Inside a constructor this resolves to StageState's own SetState, never a derived override,
    // so it throws.
    SetState(stateJson);
}

void StageState::SetState(const std::string&) {
    throw Orvex::NotImplementedError("StageState::SetState: this stage state kind cannot read JSON");
}

void StageState::MarkAsCompleted() {
    if (!isCompletedOnce) isCompletedOnce = true;
    ++completedTimes;
    // Comes last, so handlers already read the new count.
    NotifyAboutStateChanged();
}

void StageState::SetHighscore(std::int32_t score) {
    highScore = score;
}

void StageState::NotifyAboutStateChanged() {
    if (OnStageStateChangedEvent.HasSubscribers()) OnStageStateChangedEvent.Raise(*this);
}

}  // namespace Gravlo::Gameplay
