/*
 * Writes level reports as single JSON objects to the shared AnalyticsJournal. Each method builds
 * its line with a writer of its own, so the instance carries no state from one report to the next.
 */
#include "sdk/PublisherSdk.h"

#include "engine/JsonWriter.h"
#include "sdk/AnalyticsJournal.h"

namespace Sdk {

PublisherSdk& PublisherSdk::Instance() {
    // Constructed on the first call and kept until the program exits.
    static PublisherSdk instance;
    return instance;
}

void PublisherSdk::LevelStart(int level) {
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("sdk");
    json.String("publisher");
    json.Key("report");
    json.String("level_start");
    json.Key("level");
    json.Integer(level);
    json.EndObject();
    AnalyticsJournal::Append(json.text());
}

void PublisherSdk::LevelFinish(bool won, float score) {
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("sdk");
    json.String("publisher");
    json.Key("report");
    json.String("level_finish");
    json.Key("won");
    json.Bool(won);
    json.Key("score");
    json.Float(score);
    json.EndObject();
    AnalyticsJournal::Append(json.text());
}

}  // namespace Sdk
