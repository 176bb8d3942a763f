#include "game/ui/UIWidgetStageHint.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Time.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::UI {

void UIWidgetStageHint::Awake() {
    stages_ = GetInteractor<Gameplay::StageInteractor>();
    if (auto* interactor = GetInteractor<Gameplay::InputInteractor>()) input_ = interactor->inputController();
}

// Without the interactors (their lookup failed and was logged) the hint stays hidden.
void UIWidgetStageHint::OnEnabled() {
    if (!stages_ || !input_) {
        ShowFor(nullptr);
        return;
    }
    stages_->OnStageCreatedEvent.Subscribe(this, &UIWidgetStageHint::OnStageCreated);
    input_->OnClickEvent.Subscribe(this, &UIWidgetStageHint::OnPlayed);
    // The first stage is built before the screen exists; a stage already played keeps its hint away.
    if (shownFor_ != stages_->currentStage.get()) ShowFor(stages_->currentStage.get());
}

void UIWidgetStageHint::OnDisabled() {
    if (stages_) stages_->OnStageCreatedEvent.Unsubscribe(this, &UIWidgetStageHint::OnStageCreated);
    if (input_) input_->OnClickEvent.Unsubscribe(this, &UIWidgetStageHint::OnPlayed);
}

void UIWidgetStageHint::OnStageCreated(Gameplay::StageObject& stage) {
    ShowFor(&stage);
}

void UIWidgetStageHint::OnPlayed() {
    showing_ = false;
}

void UIWidgetStageHint::ShowFor(Gameplay::StageObject* stage) {
    shownFor_ = stage;
    const std::string description = stage && stage->info() ? stage->info()->GetDescription() : std::string();
    showing_ = !description.empty();
    if (textHint) textHint->text = Engine::UI::Text::Wrap(description, textHint->fontSize, wrapWidth);
    if (group) group->alpha = showing_ ? 1.0f : 0.0f;
}

// Fades out on the real clock, so a slowed game does not hold it up.
void UIWidgetStageHint::Update() {
    if (!group || showing_ || group->alpha <= 0) return;
    group->alpha = std::max(0.0f, group->alpha - Engine::Time::unscaledDeltaTime() / kFadeSeconds);
}

}  // namespace Gravlo::UI
