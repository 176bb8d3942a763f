#pragma once

#include "engine/Component.h"
#include "sdk/SecondMetricsSdk.h"

namespace Orvex::AnalyticsService {

// Starts the second analytics SDK before its first frame; the game sends it no events.
class MyGameAnalytics final : public Engine::Component {
public:
    void Start() override { Sdk::SecondMetricsSdk::Initialize(); }
};

}  // namespace Orvex::AnalyticsService
