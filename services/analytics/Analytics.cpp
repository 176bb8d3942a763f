/*
 * Passes an event to the SDK behaviour, then writes its name to the log.
 */
#include "services/analytics/Analytics.h"

#include "framework/Logging.h"
#include "services/analytics/AppMetricaAnalyticsBehavior.h"

namespace Orvex::AnalyticsService {

AnalyticsBehavior& Analytics::appMetrica() {
    // Built at first use, and again after a runtime reset, whose hook empties the pointer.
    if (!appmetrica_) appmetrica_ = std::make_unique<AppMetricaAnalyticsBehavior>();
    return *appmetrica_;
}

void Analytics::Log(const AnalyticsEvent& analyticsEvent) {
    AnalyticsBehavior& behavior = appMetrica();
    // Only a missing parameter list counts as empty; one that is present without entries takes the
    // second call.
    if (analyticsEvent.isEmpty())
        behavior.LogEvent(analyticsEvent.eventName);
    else
        behavior.LogEvent(analyticsEvent.eventName, *analyticsEvent.parameters);
    Tools::Logging::Log("ANALYTICS: Log event \"" + analyticsEvent.eventName + "\"");
}

}  // namespace Orvex::AnalyticsService
