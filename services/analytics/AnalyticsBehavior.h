#pragma once

#include <string>

#include "services/analytics/AnalyticsEvent.h"

namespace Orvex::AnalyticsService {

// Forwards events to one analytics SDK.
class AnalyticsBehavior {
public:
    virtual ~AnalyticsBehavior() = default;
    virtual void LogEvent(const std::string& eventKey, const AnalyticsEvent::Parameters& eventParameters) = 0;
    virtual void LogEvent(const std::string& eventKey) = 0;
};

}  // namespace Orvex::AnalyticsService
