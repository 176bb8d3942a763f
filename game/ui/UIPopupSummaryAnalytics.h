#pragma once

#include <string>

#include "engine/Connection.h"

namespace Orvex::UI {
class UIElement;
}

namespace Gravlo::UI {

class UIPopupSummary;

// Remembers what the player did with one showing of the summary popup and reports it as
// "summary_results" when the popup has gone. Lives as long as its popup.
class UIPopupSummaryAnalytics {
public:
    static constexpr const char* EVENT_NAME_SUMMARY_RESULTS = "summary_results";
    static constexpr const char* PARAMETER_AD_RESULTS = "ad_result";
    static constexpr const char* PARAMETER_SKIN_EQUIPPED = "skin_equipped";
    static constexpr const char* PARAMETER_SKIN_ID = "skin_id";
    static constexpr const char* AD_RESULT_NO_THANKS = "no_thanks";
    static constexpr const char* AD_RESULT_SUCCESS = "ad_success";
    static constexpr const char* AD_RESULT_FAILED = "ad_failed";
    // Before anything is remembered.
    static constexpr const char* EMPTY = "empty";

    explicit UIPopupSummaryAnalytics(UIPopupSummary& popupSummary);
    UIPopupSummaryAnalytics(const UIPopupSummaryAnalytics&) = delete;
    UIPopupSummaryAnalytics& operator=(const UIPopupSummaryAnalytics&) = delete;

    void SubscribeOnEvents();

    // The last choice counts.
    void Remember_NoThanksClicked();
    void Remember_ADWatched(bool success);
    void Remember_SkinEquipped();
    void Remember_SkinId(const std::string& skinId);

    const std::string& results() const { return results_; }
    bool skinEquipped() const { return skinEquipped_; }
    const std::string& skinId() const { return skinId_; }

private:
    void Reset();
    void LogSummaryPopupResults() const;
    void OnElementAppeared(Orvex::UI::UIElement& element);
    void OnElementDisappeared(Orvex::UI::UIElement& element);

    UIPopupSummary& popupSummary_;
    std::string results_ = EMPTY;
    bool skinEquipped_ = false;
    std::string skinId_ = EMPTY;
    Engine::Connection disappeared_;
    Engine::Connection appeared_;
};

}  // namespace Gravlo::UI
