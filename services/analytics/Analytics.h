#pragma once

#include <memory>

#include "engine/ResetHook.h"
#include "engine/Runtime.h"
#include "services/analytics/AnalyticsBehavior.h"
#include "services/analytics/AnalyticsEvent.h"

namespace Orvex::AnalyticsService {

// The analytics facade: reports one event to the mobile analytics SDK.
class Analytics {
public:
    static void Log(const AnalyticsEvent& analyticsEvent);

private:
    static AnalyticsBehavior& appMetrica();

    static inline std::unique_ptr<AnalyticsBehavior> appmetrica_;
    static inline const Engine::ResetHook resetHook_{[] { appmetrica_.reset(); }};
};

}  // namespace Orvex::AnalyticsService
