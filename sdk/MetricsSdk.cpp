/*
 * Turns each report into one JSON object and appends its text to the shared AnalyticsJournal. Both
 * overloads start with Begin, which leaves the object open, so each caller must close it before
 * taking the text.
 */
#include "sdk/MetricsSdk.h"

#include "engine/JsonWriter.h"
#include "sdk/AnalyticsJournal.h"

namespace Sdk {

namespace {

void Begin(Engine::JsonWriter& json, const std::string& name) {
    json.BeginObject();
    json.Key("sdk");
    json.String("metrics");
    json.Key("event");
    json.String(name);
}

}  // namespace

void MetricsSdk::ReportEvent(const std::string& name, const Parameters& parameters) {
    Engine::JsonWriter json;
    Begin(json, name);
    json.Key("params");
    json.BeginObject();
    for (const auto& [key, value] : parameters) {
        json.Key(key);
        std::visit(
            [&json](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The test is on the exact type, so a bool is not written as a number. The last
                // branch takes strings, and would also receive any alternative added to Value.
                if constexpr (std::is_same_v<T, int>)
                    json.Integer(v);
                else if constexpr (std::is_same_v<T, bool>)
                    json.Bool(v);
                else
                    json.String(v);
            },
            value);
    }
    // Closes params first, then the object that Begin opened.
    json.EndObject();
    json.EndObject();
    AnalyticsJournal::Append(json.text());
}

void MetricsSdk::ReportEvent(const std::string& name) {
    Engine::JsonWriter json;
    Begin(json, name);
    json.EndObject();
    AnalyticsJournal::Append(json.text());
}

}  // namespace Sdk
