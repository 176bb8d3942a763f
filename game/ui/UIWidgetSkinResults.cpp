/*
 * Animates the skin-collecting bar after a stage and leads into the summary popup when a skin has
 * been collected. Setup picks the start and end values and launches SetupRoutine. With nothing
 * collected, that routine fills the bar and ends; otherwise it fills to the top, pulses, waits for
 * the summary to go and runs itself again from zero. Input is blocked during each fill and
 * released when the fill ends without a skin, or once the summary has been opened.
 */
#include "game/ui/UIWidgetSkinResults.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Node.h"
#include "engine/Time.h"
#include "framework/Coroutines.h"
#include "framework/ui/ComponentExtensions.h"
#include "framework/ui/EventSystemController.h"
#include "framework/ui/IUIController.h"
#include "game/skins/PlayerSkinCollectingInteractor.h"
#include "game/skins/SkinsInteractor.h"
#include "game/ui/CurrentUIController.h"
#include "game/ui/UIPopupSummary.h"

namespace Gravlo::UI {

using Orvex::UI::EventSystemController;

void UIWidgetSkinResults::Awake() {
    playerSkinCollectingInteractor_ = GetInteractor<Skins::PlayerSkinCollectingInteractor>();
    skinsInteractor_ = GetInteractor<Skins::SkinsInteractor>();
    uiContoller_ = CurrentUIController();
}

void UIWidgetSkinResults::AutoSetup() {
    Setup();
}

void UIWidgetSkinResults::Setup() {
    if (!skinsInteractor_ || !playerSkinCollectingInteractor_) return;
    if (!skinsInteractor_->HasAnyLockedSkins()) {
        ShowCollectionFinished();
        return;
    }
    if (Engine::Node* finished = collectionFinished.get()) finished->SetActive(false);
    // A collected skin sends this fill to 100% rather than to the current progress, which is read
    // only after the summary, for the second fill.
    showSkinsTwice_ = playerSkinCollectingInteractor_->collectedSkin() != nullptr;
    const float oldProgress = playerSkinCollectingInteractor_->progressNormalizedOld;
    const float newProgress = showSkinsTwice_ ? 1.0f : playerSkinCollectingInteractor_->progressNormalized();
    Orvex::Tools::Coroutines::StartRoutine(SetupRoutine(oldProgress, newProgress));
}

std::string UIWidgetSkinResults::ProgressText(float value) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    const float percent = value * 100.0f;
    // 0.125 gives 12.5 and shows "12%", while 0.375 gives 37.5 and shows "38%".
    return std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
}

Engine::Routine UIWidgetSkinResults::SetupRoutine(float oldProgress, float newProgress) {
    // Runs on the framework's runner, which outlives the interface: stop once the widget is gone.
    const Engine::Ref<UIWidgetSkinResults> self(this);
    EventSystemController::BlockUI();
    float timer = 0;
    SetProgress(oldProgress);
    do {
        // The timer is a fraction of the fill, so a fill takes 1 / speed seconds. Capping it at 1
        // makes the last step land on newProgress instead of past it; from 0.2 to 0.6, a timer of
        // 0.5 shows 0.4.
        timer = std::min(timer + Engine::Time::deltaTime() * speed, 1.0f);
        SetProgress(oldProgress + (newProgress - oldProgress) * timer);
        co_await Engine::NextFrame{};
        if (!self) co_return;
    } while (timer < 1);

    if (!showSkinsTwice_) {
        EventSystemController::UnlockUI();
        co_return;
    }
    co_await StartRoutine(ScaleAnimationRoutine());
    if (!self) co_return;
    co_await StartRoutine(ShowAndWaitSummaryRoutine());
    if (!self) co_return;
    // Cleared before the second fill, which would otherwise pulse and open a summary again instead
    // of unlocking the UI and ending.
    showSkinsTwice_ = false;
    // The summary gave away the last locked skin: nothing is left to fill the bar toward.
    if (!skinsInteractor_->HasAnyLockedSkins()) {
        ShowCollectionFinished();
        co_return;
    }
    // The progress as the player's choices in the summary left it.
    co_await Orvex::Tools::Coroutines::StartRoutine(
        SetupRoutine(0, playerSkinCollectingInteractor_->progressNormalized()));
}

Engine::Routine UIWidgetSkinResults::ScaleAnimationRoutine() {
    // The second half starts at the scale where the first ended, so the pulse has no jump and
    // leaves the widget at its default size.
    co_await StartRoutine(ScaleRoutine(SCALE_DEFAULT, SCALE_MAX));
    co_await StartRoutine(ScaleRoutine(SCALE_MAX, SCALE_DEFAULT));
    co_await Engine::WaitSeconds{PULSE_REST_SECONDS};
}

Engine::Routine UIWidgetSkinResults::ScaleRoutine(float scaleStart, float scaleOver) {
    float timer = 0;
    while (timer < 1) {
        timer = std::min(timer + Engine::Time::deltaTime() / SCALE_SECONDS, 1.0f);
        SetScale(scaleStart + (scaleOver - scaleStart) * timer);
        co_await Engine::NextFrame{};
    }
}

Engine::Routine UIWidgetSkinResults::ShowAndWaitSummaryRoutine() {
    // Shared with the handler below, which may outlive this routine when the widget stops it.
    const auto waiting = std::make_shared<bool>(true);
    // With no collected skin, no controller or no popup, the flag is cleared below and the routine
    // ends without waiting.
    Skins::Skin* collected = playerSkinCollectingInteractor_->collectedSkin();
    UIPopupSummary* popup = collected && uiContoller_ ? uiContoller_->ShowElement<UIPopupSummary>() : nullptr;
    if (popup) {
        popup->Show(*collected);
        // The handler needs its own token to unsubscribe, but Subscribe returns it only after the
        // handler has been built. Sharing the token by pointer lets the handler read the value
        // filled in afterwards, so it can remove itself on its first call.
        const auto token = std::make_shared<Engine::Event<Orvex::UI::UIElement&>::Token>();
        *token = popup->OnElementDisappearedEvent.Subscribe([waiting, token](Orvex::UI::UIElement& element) {
            *waiting = false;
            element.OnElementDisappearedEvent.Unsubscribe(*token);
        });
    } else {
        *waiting = false;
    }
    // Must come before the wait: the popup closes on the player's taps, which stay blocked until
    // here. It also runs when no popup opened, so the block from SetupRoutine is lifted either
    // way.
    EventSystemController::UnlockUI();
    while (*waiting) co_await Engine::WaitSeconds{SUMMARY_POLL_SECONDS};
}

void UIWidgetSkinResults::ShowCollectionFinished() {
    if (Engine::Node* finished = collectionFinished.get()) finished->SetActive(true);
    // The widget goes inactive even when no collectionFinished node is set.
    Orvex::UI::ComponentExtensions::Deactivate(*this);
}

void UIWidgetSkinResults::SetProgress(float value) {
    if (UIWidgetProgressBar* bar = progressBar.get()) bar->SetValue(value);
    if (Engine::UI::Text* label = textProgressValue.get()) label->text = ProgressText(value);
}

void UIWidgetSkinResults::SetScale(float scale) {
    transform().SetLocalScale({scale, scale, scale});
}

}  // namespace Gravlo::UI
