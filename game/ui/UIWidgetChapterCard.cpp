#include "game/ui/UIWidgetChapterCard.h"

#include <algorithm>
#include <string>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/ui/UIPopupAnim.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::UI {

void UIWidgetChapterCard::Awake() {
    stages_ = GetInteractor<Gameplay::StageInteractor>();
    if (auto* interactor = GetInteractor<Gameplay::InputInteractor>()) input_ = interactor->inputController();
    book_ = Gameplay::ChapterBook::Registered();
}

// Without the interactors (their lookup failed and was logged) or a chapter book the card stays hidden.
void UIWidgetChapterCard::OnEnabled() {
    if (!stages_ || !input_ || !book_) {
        phase_ = Phase::Hidden;
        if (group) group->alpha = 0;
        return;
    }
    stages_->OnStageCreatedEvent.Subscribe(this, &UIWidgetChapterCard::OnStageCreated);
    input_->OnClickEvent.Subscribe(this, &UIWidgetChapterCard::OnPlayed);
    // The first stage is built before the screen exists.
    if (seenStage_ != stages_->currentStage.get()) ShowFor(stages_->currentStage.get());
}

void UIWidgetChapterCard::OnDisabled() {
    if (stages_) stages_->OnStageCreatedEvent.Unsubscribe(this, &UIWidgetChapterCard::OnStageCreated);
    if (input_) input_->OnClickEvent.Unsubscribe(this, &UIWidgetChapterCard::OnPlayed);
}

void UIWidgetChapterCard::OnStageCreated(Gameplay::StageObject& stage) {
    ShowFor(&stage);
}

void UIWidgetChapterCard::OnPlayed() {
    if (phase_ == Phase::Shown) Leave(kTouchFadeSeconds);
}

void UIWidgetChapterCard::ShowFor(Gameplay::StageObject* stage) {
    seenStage_ = stage;
    const Gameplay::StageInfo* info = stage ? stage->info() : nullptr;
    const Gameplay::Chapter* chapter = info ? book_->ForStage(info->stageIndex()) : nullptr;
    // Only a chapter's opening stage brings the card; any other leaves one still up to fade.
    if (!chapter || chapter->firstStage != info->stageIndex()) {
        if (phase_ == Phase::Shown) Leave(kTouchFadeSeconds);
        return;
    }
    shownChapter_ = chapter->number;
    if (textNumber) {
        textNumber->text = "CHAPTER " + std::to_string(chapter->number);
        textNumber->color = chapter->accent;
    }
    if (textName) textName->text = chapter->name;
    if (imageRule) imageRule->color = chapter->accent;
    phase_ = Phase::Shown;
    shownAt_ = Engine::Time::unscaledTime();
    if (group) group->alpha = 1;
}

void UIWidgetChapterCard::Leave(float seconds) {
    phase_ = Phase::Leaving;
    leaveSeconds_ = seconds;
}

// On the real clock, so a slowed game does not hold it up.
void UIWidgetChapterCard::Update() {
    if (!group) return;
    // A popup over the stage is no moment for it: it goes at once rather than show through the dim.
    if (phase_ != Phase::Hidden && Engine::Scene::Active().FindFirst<Orvex::UI::UIPopupAnim>()) {
        phase_ = Phase::Hidden;
        group->alpha = 0;
        return;
    }
    if (phase_ == Phase::Shown) {
        const auto age = static_cast<float>(Engine::Time::unscaledTime() - shownAt_);
        group->alpha = 1;
        if (age >= kHoldSeconds) Leave(kFadeOutSeconds);
    } else if (phase_ == Phase::Leaving) {
        group->alpha = std::max(0.0f, group->alpha - Engine::Time::unscaledDeltaTime() / leaveSeconds_);
        if (group->alpha <= 0) phase_ = Phase::Hidden;
    }
}

}  // namespace Gravlo::UI
