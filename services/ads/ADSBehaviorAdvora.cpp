/*
 * Starts the rewarded-video SDK from a loaded settings asset, then serves a request with a routine
 * that asks once a frame whether the placement is ready, until it can be shown or the break time
 * runs out. The SDK's result returns through a lambda to the result handler, which turns it into a
 * success flag and an error text. Initialize has to come first, because the routine reads the
 * settings it loads.
 */
#include "services/ads/ADSBehaviorAdvora.h"

#include <sstream>
#include <stdexcept>

#include "engine/Resources.h"
#include "engine/Time.h"

namespace Orvex::Monetization {

using Sdk::RewardedVideoSdk;

void ADSBehaviorAdvora::Initialize() {
    settings_ = Engine::Resources::Load<ADSSettingsAdvora>(ADSSettingsAdvora::kResourcePath);
    RewardedVideoSdk::SetDebugMode(settings_->testMode());
    // Checked before the SDK is started: the exception leaves Create, so no behaviour exists
    // without an app id.
    if (settings_->appId().empty())
        throw std::invalid_argument("ADS BEHAVIOR ADVORA: APP_ID is null or empty: " + settings_->appId());
    RewardedVideoSdk::Initialize(settings_->appId(), settings_->testMode());
}

// The callback is taken by value, so the coroutine keeps its own copy across the frames it waits.
Engine::Routine ADSBehaviorAdvora::ShowRewardedVideoRoutine(ADSResultsHandler callback) {
    if (rewardedVideoIsWorking_) {
        NotifyAboutResultsRewardedVideo(callback, false, "AD process is working now (rewardedVideo)");
        co_return;
    }
    rewardedVideoIsWorking_ = true;
    double timer = 0;
    while (true) {
        if (RewardedVideoSdk::IsReady(kPlacementRewardedVideo)) {
            RewardedVideoSdk::Show(kPlacementRewardedVideo,
                                   [this, callback](RewardedVideoSdk::ShowResult result) {
                                       HandleRewardedVideoResult(result, callback);
                                   });
            co_return;
        }
        co_await Engine::NextFrame{};
        timer += Engine::Time::unscaledDeltaTime();
        // With a break time of 5 and frames of 0.5 s, the tenth wait reaches 5.0 and gives up
        // without asking again whether the video is ready.
        if (timer >= settings_->breakTime()) {
            std::ostringstream text;
            text << "Not loaded during a BREAK_TIME (" << settings_->breakTime() << " sec (rewardedVideo)";
            NotifyAboutResultsRewardedVideo(callback, false, text.str());
            co_return;
        }
    }
}

void ADSBehaviorAdvora::HandleRewardedVideoResult(RewardedVideoSdk::ShowResult result,
                                                  const ADSResultsHandler& callback) {
    switch (result) {
        case RewardedVideoSdk::ShowResult::Finished:
            NotifyAboutResultsRewardedVideo(callback, true, "");
            break;
        case RewardedVideoSdk::ShowResult::Failed:
            NotifyAboutResultsRewardedVideo(callback, false, "The AD failed (rewardedVideo)");
            break;
        case RewardedVideoSdk::ShowResult::Skipped:
            break;  // the busy mark stays until the next request
    }
}

void ADSBehaviorAdvora::NotifyAboutResultsRewardedVideo(const ADSResultsHandler& callback, bool success,
                                                        const std::string& error) {
    // Cleared before the callback runs, so a callback that asks for another video at once is not
    // refused as busy.
    rewardedVideoIsWorking_ = false;
    // A request may come without a callback; calling an empty std::function would throw.
    if (callback) callback(success, error);
}

}  // namespace Orvex::Monetization
