#pragma once

#include "sdk/MetricsSdk.h"
#include "services/analytics/AnalyticsBehavior.h"

namespace Orvex::AnalyticsService {

// The mobile analytics SDK behind the facade; events go to it unchanged.
class AppMetricaAnalyticsBehavior final : public AnalyticsBehavior {
public:
    void LogEvent(const std::string& eventKey, const AnalyticsEvent::Parameters& eventParameters) override {
        Sdk::MetricsSdk::ReportEvent(eventKey, eventParameters);
    }
    void LogEvent(const std::string& eventKey) override { Sdk::MetricsSdk::ReportEvent(eventKey); }
};

}  // namespace Orvex::AnalyticsService
