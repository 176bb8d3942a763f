/*
 * Gathers what happened during one showing and logs it as a single event. Appearing puts the
 * fields back to their defaults, the Remember calls overwrite them, and disappearing sends
 * whatever they then hold. A showing that ends without a video or a refusal therefore still
 * reports "empty" as its ad result.
 */
#include "game/ui/UIPopupSummaryAnalytics.h"

#include "game/ui/UIPopupSummary.h"
#include "services/analytics/Analytics.h"

namespace Gravlo::UI {

using Orvex::AnalyticsService::AnalyticsEvent;

UIPopupSummaryAnalytics::UIPopupSummaryAnalytics(UIPopupSummary& popupSummary)
    : popupSummary_(popupSummary) {}

// The constructor connects nothing, so without this call the fields are neither reset nor logged.
void UIPopupSummaryAnalytics::SubscribeOnEvents() {
    disappeared_ =
        popupSummary_.OnElementDisappearedEvent.Connect(this, &UIPopupSummaryAnalytics::OnElementDisappeared);
    appeared_ =
        popupSummary_.OnElementAppearedEvent.Connect(this, &UIPopupSummaryAnalytics::OnElementAppeared);
}

void UIPopupSummaryAnalytics::Remember_NoThanksClicked() {
    results_ = AD_RESULT_NO_THANKS;
}

void UIPopupSummaryAnalytics::Remember_ADWatched(bool success) {
    results_ = success ? AD_RESULT_SUCCESS : AD_RESULT_FAILED;
}

// Kept apart from the ad result, so watching a video and then equipping reports both "ad_success"
// and true.
void UIPopupSummaryAnalytics::Remember_SkinEquipped() {
    skinEquipped_ = true;
}

void UIPopupSummaryAnalytics::Remember_SkinId(const std::string& skinId) {
    skinId_ = skinId;
}

void UIPopupSummaryAnalytics::Reset() {
    skinEquipped_ = false;
    skinId_ = EMPTY;
    results_ = EMPTY;
}

void UIPopupSummaryAnalytics::LogSummaryPopupResults() const {
    AnalyticsEvent::Parameters parameters;
    parameters.emplace_back(PARAMETER_AD_RESULTS, results_);
    parameters.emplace_back(PARAMETER_SKIN_EQUIPPED, skinEquipped_);
    parameters.emplace_back(PARAMETER_SKIN_ID, skinId_);
    Orvex::AnalyticsService::Analytics::Log(
        AnalyticsEvent(EVENT_NAME_SUMMARY_RESULTS, std::move(parameters)));
}

void UIPopupSummaryAnalytics::OnElementAppeared(Orvex::UI::UIElement&) {
    Reset();
}

void UIPopupSummaryAnalytics::OnElementDisappeared(Orvex::UI::UIElement&) {
    LogSummaryPopupResults();
}

}  // namespace Gravlo::UI
