#pragma once

#include <string>

#include "engine/Asset.h"

namespace Orvex::Monetization {

// Settings for a second ad network the game does not use; kept so a build can switch networks.
class ADSSettingsAdMob : public Engine::Asset {
public:
    // The network's published test ad units.
    static constexpr const char* INTERSTITIAL_TEST_ID_ANDROID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* REWARDED_TEST_ID_ANDROID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* INTERSTITIAL_TEST_ID_IOS = "ca-app-pub-3940256099942544/4411468910";
    static constexpr const char* REWADEDRD_TEST_ID_IOS = "ca-app-pub-3940256099942544/1712485313";

    const std::string& appId() const { return m_androidAppId; }
    std::string interstitialId() const {
        return m_testMode ? INTERSTITIAL_TEST_ID_ANDROID : m_androidInterstitialId;
    }
    std::string rewardedVideoId() const {
        return m_testMode ? REWARDED_TEST_ID_ANDROID : m_androidRewardedVideoId;
    }
    bool testMode() const { return m_testMode; }
    float breakTime() const { return m_breakTime; }

    std::string m_androidAppId;
    std::string m_androidInterstitialId;
    std::string m_androidRewardedVideoId;
    std::string m_iOSAppId;
    std::string m_iOSInterstitialId;
    std::string m_iOSRewardedVideoId;
    float m_breakTime = 5;
    bool m_testMode = false;
};

}  // namespace Orvex::Monetization
