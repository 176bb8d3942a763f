#pragma once

#include <optional>
#include <string>

#include "sdk/MetricsSdk.h"

namespace Orvex::AnalyticsService {

// One analytics event: a name and, optionally, parameters in the order they were added.
struct AnalyticsEvent {
    using Value = Sdk::MetricsSdk::Value;
    using Parameters = Sdk::MetricsSdk::Parameters;

    AnalyticsEvent(std::string eventName, std::optional<Parameters> parameters)
        : eventName(std::move(eventName)), parameters(std::move(parameters)) {}

    bool isEmpty() const { return !parameters.has_value(); }

    std::string eventName;
    std::optional<Parameters> parameters;
};

}  // namespace Orvex::AnalyticsService
