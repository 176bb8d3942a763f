/*
 * Drives the popup that covers the wait for a rewarded video, and checks what the player sees and
 * what the caller is told. A request shows the popup and hands it a callback whose answers collect
 * in the fixture, so they can still be counted after the popup is destroyed. The simulated network
 * decides when a result comes, while the popup's own timer swaps the loading content for the
 * failed content. The cases differ in which comes first: the result, the end of the wait or the
 * close button. Closing does not cancel the request, so one request can answer twice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPopupADLoading.h"
#include "sdk/RewardedVideoSdk.h"
#include "services/ads/ADS.h"
#include "support/content/HeadlessMainScene.h"

using Gravlo::UI::UIPopupADLoading;
using Sdk::RewardedVideoNetwork;
using Sdk::RewardedVideoResult;

namespace {

// The popup is made for each request and destroyed once hidden, so the tests hold it weakly.
class AdLoadingPopup : public Testing::HeadlessMainScene {
protected:
    // The network has to be set up before the popup asks for a video. Its first number is the
    // delay in seconds before the result; with -1 no result comes.
    Engine::Ref<UIPopupADLoading> Request(const RewardedVideoNetwork& network) {
        RestartAdNetwork(network);
        return Request();
    }
    Engine::Ref<UIPopupADLoading> Request() {
        UIPopupADLoading* popup = UI().ShowElement<UIPopupADLoading>();
        EXPECT_NE(popup, nullptr);
        popup->Show([this](bool success) { answers.push_back(success); });
        return popup;
    }
    // Both parts are checked, so a popup that shows both at once counts as neither.
    static bool ShowsFailedContent(const Engine::Ref<UIPopupADLoading>& popup) {
        return popup->goContentFailed->activeSelf() && !popup->goContentLoading->activeSelf();
    }
    static bool ShowsLoadingContent(const Engine::Ref<UIPopupADLoading>& popup) {
        return popup->goContentLoading->activeSelf() && !popup->goContentFailed->activeSelf();
    }
    static void PressClose(const Engine::Ref<UIPopupADLoading>& popup) {
        popup->buttonClose->onClick.Raise();
    }

    std::vector<bool> answers;
};

TEST_F(AdLoadingPopup, SuccessBeforeTheWaitAnswersOnceAndNeverShowsTheFailedContent) {
    const auto popup = Request({0.5, 0, RewardedVideoResult::Finished});
    ASSERT_TRUE(popup);
    EXPECT_TRUE(ShowsLoadingContent(popup));
    EXPECT_LT(popup->timeWithoutCloseButton, 5) << "the player may give up before the ad service does";
    const double requested = Engine::Time::unscaledTime();
    const double wait = popup->timeWithoutCloseButton;

    double answeredAfter = -1;
    bool failedContentSeen = false;
    // Runs a second past the wait, so a timer still going after the success would have shown the
    // failed content by then.
    while (Engine::Time::unscaledTime() - requested < wait + 1) {
        Frame();
        // The popup is destroyed during this loop, so the reference is tested before each use.
        if (popup) failedContentSeen |= popup->goContentFailed->activeSelf();
        if (answeredAfter < 0 && !answers.empty()) answeredAfter = Engine::Time::unscaledTime() - requested;
    }
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_NEAR(answeredAfter, 0.5, 2 * kFrame);
    EXPECT_FALSE(failedContentSeen);
    EXPECT_FALSE(popup) << "animated out and destroyed";
}

TEST_F(AdLoadingPopup, RefusalWhileAnotherRequestRunsAnswersFalseDuringShowAndStartsHiding) {
    // The first request gets no result, so it is still running when the popup asks.
    RestartAdNetwork({-1, 0, RewardedVideoResult::Finished});
    Orvex::Monetization::ADS::ShowRewardedVideo({});
    const auto popup = Request();
    EXPECT_EQ(answers, std::vector<bool>{false}) << "answered before Show returned";
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->animator->IsTriggerSet("hide"));
    Seconds(0.3);
    EXPECT_FALSE(popup);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdLoadingPopup, CloseAfterTheWaitAnswersFalseAndALateSuccessAnswersAgain) {
    const auto popup = Request({4, 0, RewardedVideoResult::Finished});
    Seconds(popup->timeWithoutCloseButton - 0.1);
    EXPECT_TRUE(ShowsLoadingContent(popup));
    // With the 0.1 seconds taken off above, the change must come within about 0.1 seconds of the
    // wait's end.
    ASSERT_TRUE(Until([&] { return ShowsFailedContent(popup); }, 0.2));

    PressClose(popup);
    EXPECT_EQ(answers, std::vector<bool>{false});
    Seconds(0.3);
    EXPECT_FALSE(popup);

    ASSERT_TRUE(Until([&] { return answers.size() == 2; }, 2));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(AdLoadingPopup, CloseDuringTheHideAnimationStillAnswersFalse) {
    const auto popup = Request({3.5, 0, RewardedVideoResult::Finished});
    // The failed content is up before the result at 3.5 seconds, which then starts the hide
    // animation in which the close is pressed.
    ASSERT_TRUE(Until([&] { return ShowsFailedContent(popup); }, 3.2));
    ASSERT_TRUE(Until([&] { return !answers.empty(); }, 1));
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isActive()) << "still animating out";

    PressClose(popup);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    Seconds(0.3);
    EXPECT_FALSE(popup);
}

TEST_F(AdLoadingPopup, ShowingAgainStartsFromTheLoadingContentAlsoInAPausedGame) {
    Engine::Time::SetTimeScale(0);
    const auto first = Request({-1, 0, RewardedVideoResult::Finished});
    Seconds(first->timeWithoutCloseButton + 0.05);
    ASSERT_TRUE(ShowsFailedContent(first)) << "the wait runs on real time";
    PressClose(first);
    Seconds(0.3);
    EXPECT_FALSE(first);
    // The ad service gives up on the first request after its own break time.
    ASSERT_TRUE(Until([&] { return answers.size() == 2; }, 3));
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));

    // Only now that the first request has been answered can a second one run; before that it would
    // be refused.
    const auto second = Request();
    EXPECT_TRUE(ShowsLoadingContent(second));
    Seconds(second->timeWithoutCloseButton - 0.1);
    EXPECT_TRUE(ShowsLoadingContent(second));
    // 0.15 after stopping 0.1 short ends 0.05 seconds past the wait, which shows that the second
    // popup counts its full time anew.
    Seconds(0.15);
    EXPECT_TRUE(ShowsFailedContent(second));
}

}  // namespace
