/*
 * Writes one day's stage as a single JSON object, its own keys first and the figures' after them.
 */
#include "apps/sim/DailyReport.h"

#include "engine/JsonWriter.h"
#include "game/daily/DailyStageOffer.h"

namespace Gravlo::Sim::DailyReport {

std::string JsonLine(const Daily::CivilDate& date, const Content::DailyStage& stage) {
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("date");
    json.String(date.ToString());
    json.Key("signature");
    json.String(stage.signature);
    json.Key("draw");
    json.Integer(stage.draw);
    json.Key("fallback");
    // Worked out apart from "passes" below, which tests the figures themselves.
    json.Bool(stage.draw >= Daily::DailyStageOffer::kMostDraws);
    json.Key("passes");
    json.Bool(Content::DailyCheck::Passes(stage.figures));
    // Adds its keys to the object still open, so it must come before EndObject.
    stage.figures.WriteMembers(json);
    json.EndObject();
    return json.text();
}

}  // namespace Gravlo::Sim::DailyReport
