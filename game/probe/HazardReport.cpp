/*
 * Writes the time, the ball and the collider shapes that end an attempt as one JSON object.
 * HazardReport gathers the pieces below the stage node and passes their shapes to WriteShape,
 * which picks the fields by kind. All helpers share one writer, so each key must be followed by
 * exactly one value, array or object.
 */
#include "game/probe/HazardReport.h"

#include <vector>

#include "engine/Collider.h"
#include "engine/JsonWriter.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacleBase.h"
#include "game/probe/GameProbe.h"

namespace Gravlo::Probe {

namespace {

void WriteVec(Engine::JsonWriter& json, Engine::Vec3 v) {
    json.BeginArray();
    for (const float coordinate : {v.x, v.y, v.z}) json.Float(coordinate);
    json.EndArray();
}

void WriteVec(Engine::JsonWriter& json, const char* key, Engine::Vec3 v) {
    json.Key(key);
    WriteVec(json, v);
}

void WriteShape(Engine::JsonWriter& json, const Engine::Collider::Shape& shape) {
    json.BeginObject();
    json.Key("kind");
    // The choice has two outcomes: a kind other than Box is written as a sphere with its radius,
    // so a further kind would need its own branch here.
    const bool box = shape.kind == Engine::Collider::Shape::Kind::Box;
    json.String(box ? "box" : "sphere");
    WriteVec(json, "centre", shape.centre);
    if (box) {
        WriteVec(json, "halfExtents", shape.halfExtents);
        json.Key("axes");
        json.BeginArray();
        for (const Engine::Vec3& axis : shape.axes) WriteVec(json, axis);
        json.EndArray();
    } else {
        json.Key("radius");
        json.Float(shape.radius);
    }
    json.EndObject();
}

}  // namespace

std::string HazardReport() {
    if (!GameProbe::IsInitialized()) return "null";
    using Orvex::Architecture::Game;
    const Gameplay::StageObject* stage = Game::GetInteractor<Gameplay::StageInteractor>()->currentStage.get();
    const auto* ball = Engine::Scene::Active().FindFirst<Gameplay::BallObject>();
    // Decided before the writer exists, so no half-built object can be returned. The text null is
    // valid JSON, which lets a reader parse the answer either way.
    if (!stage || !ball || !ball->ballObject || !ball->ballCollider) return "null";
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("time");
    json.Double(Engine::Time::time());
    json.Key("ball");
    json.BeginObject();
    WriteVec(json, "position", ball->ballObject->transform().position());
    // The ball's own down direction, which turns with it: an up axis of (0, 1, 0) is reported with
    // y at -1, and one of (1, 0, 0) with x at -1.
    WriteVec(json, "down", ball->ballObject->transform().up() * -1.0f);
    json.Key("radius");
    json.Float(ball->ballCollider->WorldShape().radius);
    json.EndObject();
    json.Key("hazards");
    json.BeginArray();
    std::vector<Gameplay::StageObstacleBase*> pieces;
    // Collected anew on each call, so the list follows pieces that came or went since the last
    // report.
    stage->node().GetComponentsInChildren(pieces);
    // The list is flat: a piece with two shapes adds two entries, and nothing in the output ties
    // them together.
    for (const Gameplay::StageObstacleBase* piece : pieces)
        if (piece->EndsAttempt())
            for (const Engine::Collider::Shape& shape : piece->Shapes()) WriteShape(json, shape);
    json.EndArray();
    json.EndObject();
    return json.text();
}

}  // namespace Gravlo::Probe
