#include "game/ui/UIWidgetStageNotice.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/ui/UIPopupAnim.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::UI {

void UIWidgetStageNotice::Awake() {
    stages_ = GetInteractor<Gameplay::StageInteractor>();
    if (auto* interactor = GetInteractor<Gameplay::InputInteractor>()) input_ = interactor->inputController();
}

// Without the interactors (their lookup failed and was logged) it stays hidden.
void UIWidgetStageNotice::OnEnabled() {
    if (!stages_ || !input_ || !HasWhatItNeeds()) {
        Vanish();
        return;
    }
    stages_->OnStageCreatedEvent.Subscribe(this, &UIWidgetStageNotice::OnStageCreated);
    input_->OnClickEvent.Subscribe(this, &UIWidgetStageNotice::OnPlayed);
    // The first stage is built before the screen exists; a stage already played keeps it away.
    if (seenStage_ != stages_->currentStage.get()) ShowFor(stages_->currentStage.get());
}

void UIWidgetStageNotice::OnDisabled() {
    if (stages_) stages_->OnStageCreatedEvent.Unsubscribe(this, &UIWidgetStageNotice::OnStageCreated);
    if (input_) input_->OnClickEvent.Unsubscribe(this, &UIWidgetStageNotice::OnPlayed);
}

void UIWidgetStageNotice::OnStageCreated(Gameplay::StageObject& stage) {
    ShowFor(&stage);
}

void UIWidgetStageNotice::OnPlayed() {
    if (phase_ == Phase::Shown) Leave(timing_.touchFadeSeconds);
}

void UIWidgetStageNotice::ShowFor(Gameplay::StageObject* stage) {
    seenStage_ = stage;
    // A stage with nothing to say leaves one still up to fade, its labels as they were.
    if (!Prepare(stage)) {
        if (phase_ == Phase::Shown) Leave(timing_.touchFadeSeconds);
        return;
    }
    phase_ = Phase::Shown;
    turnCame_ = TurnHasCome();
    shownAt_ = Engine::Time::unscaledTime();
    if (group) group->alpha = turnCame_ ? 1.0f : 0.0f;
}

void UIWidgetStageNotice::Leave(float seconds) {
    phase_ = Phase::Leaving;
    leaveSeconds_ = seconds;
}

void UIWidgetStageNotice::Vanish() {
    phase_ = Phase::Hidden;
    if (group) group->alpha = 0;
}

void UIWidgetStageNotice::Update() {
    if (!group) return;
    if (phase_ != Phase::Hidden && timing_.givesWayToPopups &&
        Engine::Scene::Active().FindFirst<Orvex::UI::UIPopupAnim>()) {
        Vanish();
        return;
    }
    if (phase_ == Phase::Shown) {
        // Behind the one that goes first it waits, unseen, and its time starts once that one is gone.
        if (!TurnHasCome()) {
            group->alpha = 0;
            turnCame_ = false;
            return;
        }
        if (!turnCame_) {
            turnCame_ = true;
            shownAt_ = Engine::Time::unscaledTime();
        }
        group->alpha = 1;
        if (Engine::Time::unscaledTime() - shownAt_ >= timing_.holdSeconds) Leave(timing_.fadeSeconds);
    } else if (phase_ == Phase::Leaving) {
        group->alpha = std::max(0.0f, group->alpha - Engine::Time::unscaledDeltaTime() / leaveSeconds_);
        if (group->alpha <= 0) phase_ = Phase::Hidden;
    }
}

}  // namespace Gravlo::UI
