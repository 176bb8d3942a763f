#pragma once

#include <memory>
#include <string>

#include "sdk/RewardedVideoSdk.h"
#include "services/ads/ADSBehavior.h"
#include "services/ads/ADSSettingsAdvora.h"

namespace Orvex::Monetization {

// Rewarded videos from the Advora network: waits up to the break time (real seconds) for the
// placement to be ready, shows it, and answers with the network's result. One request at a time.
class ADSBehaviorAdvora final : public ADSBehavior {
public:
    static constexpr const char* kPlacementRewardedVideo = "rewardedVideo";

protected:
    void Initialize() override;
    Engine::Routine ShowRewardedVideoRoutine(ADSResultsHandler callback) override;

private:
    void HandleRewardedVideoResult(Sdk::RewardedVideoSdk::ShowResult result,
                                   const ADSResultsHandler& callback);
    void NotifyAboutResultsRewardedVideo(const ADSResultsHandler& callback, bool success,
                                         const std::string& error);

    std::shared_ptr<ADSSettingsAdvora> settings_;
    bool rewardedVideoIsWorking_ = false;
};

}  // namespace Orvex::Monetization
