#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Sdk {

// The mobile analytics SDK, our own layer: every report is one journal line
// {"sdk":"metrics","event":NAME,"params":{...}} (params in the order given, left out without a map).
class MetricsSdk {
public:
    using Value = std::variant<int, std::string, bool>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    static void ReportEvent(const std::string& name, const Parameters& parameters);
    static void ReportEvent(const std::string& name);
};

}  // namespace Sdk
