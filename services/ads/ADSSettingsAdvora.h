/*
 * Holds the network's app ids, wait limit and test switch as plain asset fields, with getters for
 * the ad behaviour and a JSON mapping.
 */
#pragma once

#include <string>

#include "engine/Asset.h"
#include "engine/Json.h"

namespace Orvex::Monetization {

// Settings of the rewarded-video network, the data asset "ADSSettingsAdvora".
class ADSSettingsAdvora : public Engine::Asset {
public:
    static constexpr const char* kResourcePath = "ADSSettingsAdvora";

    const std::string& appId() const { return m_androidAppId; }
    bool testMode() const { return m_testMode; }
    float breakTime() const { return m_breakTime; }

    std::string m_androidAppId;
    std::string m_iOSAppId;
    // Real seconds a request waits for the placement; the request routine compares it with summed
    // unscaled frame times.
    float m_breakTime = 5;
    bool m_testMode = false;

    // The strings are the JSON keys, so a member can be renamed without touching existing data as
    // long as its string stays.
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("m_androidAppId", &ADSSettingsAdvora::m_androidAppId),
                               Engine::JsonField("m_iOSAppId", &ADSSettingsAdvora::m_iOSAppId),
                               Engine::JsonField("m_breakTime", &ADSSettingsAdvora::m_breakTime),
                               Engine::JsonField("m_testMode", &ADSSettingsAdvora::m_testMode));
    }
};

}  // namespace Orvex::Monetization
