/*
 * Keeps the level label in step with the player's progress. The interactor is fetched on waking;
 * enabling subscribes to stage starts and refreshes at once, which catches up on stages started
 * while the widget was disabled.
 */
#include "game/ui/UIWidgetLevelValue.h"

#include <string>

#include "engine/Node.h"
#include "game/gameplay/StageInteractor.h"

namespace Gravlo::UI {

void UIWidgetLevelValue::Awake() {
    _stagesInteractor = GetInteractor<Gameplay::StageInteractor>();
}

// Without the interactor (its lookup failed and was logged) the label stays as authored.
void UIWidgetLevelValue::OnEnabled() {
    if (!_stagesInteractor) return;
    _stagesInteractor->OnStageStartedEvent.Subscribe(this, &UIWidgetLevelValue::OnStageStarted);
    Refresh();
}

void UIWidgetLevelValue::OnDisabled() {
    if (!_stagesInteractor) return;
    _stagesInteractor->OnStageStartedEvent.Unsubscribe(this, &UIWidgetLevelValue::OnStageStarted);
}

void UIWidgetLevelValue::OnStageStarted(Gameplay::StageObject& /*stage*/) {
    Refresh();
}

void UIWidgetLevelValue::Refresh() {
    if (!textLevelValue) return;
    std::string text = LEVEL_VALUE_FORMAT;
    // The stored index counts from zero and the label from one, so index 4 reads "LEVEL 5". The 3
    // is the length of "{0}", which the format must contain, or replace throws.
    text.replace(text.find("{0}"), 3, std::to_string(_stagesInteractor->lastUnlockedLevelIndex + 1));
    textLevelValue->text = std::move(text);
}

}  // namespace Gravlo::UI
