/*
 * Wraps a rewarded video request in a popup: enabling it starts a timed switch from the loading
 * content to the failed one, and the ad service's answer hides it and goes on to the caller. The
 * answer reaches the callback through a shared request object and the popup through a ref that is
 * tested first, so it may come after the popup is gone.
 */
#include "game/ui/UIPopupADLoading.h"

#include <string>
#include <utility>

#include "services/ads/ADS.h"

namespace Gravlo::UI {

UIPopupADLoading::UIPopupADLoading() : request_(std::make_shared<Request>()) {}

void UIPopupADLoading::OnEnabled() {
    ShowContent(false);
    StartRoutine(LifeRoutine(), LIFE_ROUTINE);
}

void UIPopupADLoading::OnDisabled() {
    // Ends a countdown that is still running, so the next showing waits its full time again.
    StopRoutine(std::string_view(LIFE_ROUTINE));
}

Engine::Routine UIPopupADLoading::LifeRoutine() {
    co_await Engine::WaitRealSeconds{timeWithoutCloseButton};
    ShowContent(true);
}

void UIPopupADLoading::ShowContent(bool failed) {
    if (Engine::Node* loading = goContentLoading.get()) loading->SetActive(!failed);
    if (Engine::Node* content = goContentFailed.get()) content->SetActive(failed);
}

void UIPopupADLoading::Show(WatchedCallback callback) {
    UIPopupAnim::Show();
    // Stored before the video is requested, because the answer can arrive inside the call below.
    request_->rewardedVideoWatchedCallback = std::move(callback);
    Orvex::Monetization::ADS::ShowRewardedVideo(
        [popup = Engine::Ref<UIPopupADLoading>(this), request = request_](bool success, const std::string&) {
            if (UIPopupADLoading* shown = popup.get()) shown->Hide();
            Answer(*request, success);
        });
}

// A copy is called, so a caller that starts a new request from its callback replaces the stored one
// safely.
void UIPopupADLoading::Answer(const Request& request, bool success) {
    const WatchedCallback callback = request.rewardedVideoWatchedCallback;
    if (callback) callback(success);
}

void UIPopupADLoading::OnCloseButtonClick() {
    UIPopupAnim::OnCloseButtonClick();
    Answer(*request_, false);
}

}  // namespace Gravlo::UI
