#include "platform/web/WebTestHooks.h"

#include <emscripten/emscripten.h>

#include <set>
#include <string>
#include <vector>

#include "apps/sim/GameProbe.h"
#include "apps/sim/StateReport.h"
#include "engine/Collider.h"
#include "engine/JsonWriter.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITraversal.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "platform/web/WebScreen.h"

namespace {

std::string& Answer() {
    static std::string answer;
    return answer;
}

std::string ControlRect(const char* name) {
    const Platform::Web::WebScreen* screen = Platform::Web::WebTestHooks::screen();
    if (!screen || !name) return "null";
    const Engine::UI::Selectable* control = Gravlo::Sim::GameProbe::FindControl(name);
    if (!control) return "null";
    const auto rect = Engine::UI::UITraversal::ScreenRectOf(control->node());
    if (!rect) return "null";
    const Platform::Web::WebScreen::CssRect css = screen->ReferenceToCss(*rect);
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("x");
    json.Double(css.left);
    json.Key("y");
    json.Double(css.top);
    json.Key("width");
    json.Double(css.width);
    json.Key("height");
    json.Double(css.height);
    json.EndObject();
    return json.text();
}

void WriteVec(Engine::JsonWriter& json, const char* key, Engine::Vec3 v) {
    json.Key(key);
    json.BeginArray();
    for (const float coordinate : {v.x, v.y, v.z}) json.Float(coordinate);
    json.EndArray();
}

void WriteShape(Engine::JsonWriter& json, const Engine::Collider::Shape& shape) {
    json.BeginObject();
    json.Key("kind");
    const bool box = shape.kind == Engine::Collider::Shape::Kind::Box;
    json.String(box ? "box" : "sphere");
    WriteVec(json, "centre", shape.centre);
    if (box) {
        WriteVec(json, "halfExtents", shape.halfExtents);
        json.Key("axes");
        json.BeginArray();
        for (const Engine::Vec3& axis : shape.axes) {
            json.BeginArray();
            for (const float coordinate : {axis.x, axis.y, axis.z}) json.Float(coordinate);
            json.EndArray();
        }
        json.EndArray();
    } else {
        json.Key("radius");
        json.Float(shape.radius);
    }
    json.EndObject();
}

// The colliders of the pieces that end an attempt (static and moving obstacles), each once.
std::vector<const Engine::Collider*> HazardColliders(const Gravlo::Gameplay::StageObject& stage) {
    std::vector<const Engine::Collider*> found;
    std::set<const Engine::Collider*> seen;
    auto collect = [&](auto* pieceType) {
        using Piece = std::remove_pointer_t<decltype(pieceType)>;
        std::vector<Piece*> pieces;
        stage.node().GetComponentsInChildren(pieces);
        for (Piece* piece : pieces) {
            std::vector<Engine::Collider*> colliders;
            piece->node().GetComponentsInChildren(colliders);
            // A star or breakable carried by a moving hazard is its own piece, not part of the hazard.
            for (const Engine::Collider* collider : colliders)
                if (collider->isActiveAndEnabled() &&
                    collider->node().GetComponentInParent<Gravlo::Gameplay::StageObstacleBase>() == piece &&
                    seen.insert(collider).second)
                    found.push_back(collider);
        }
    };
    collect(static_cast<Gravlo::Gameplay::StageObstacle*>(nullptr));
    collect(static_cast<Gravlo::Gameplay::MovingObstacle*>(nullptr));
    return found;
}

std::string Hazards() {
    if (Orvex::Architecture::Game::state() != Orvex::Architecture::State::Initialized) return "null";
    const auto* stages = Orvex::Architecture::Game::GetInteractor<Gravlo::Gameplay::StageInteractor>();
    const Gravlo::Gameplay::StageObject* stage = stages->currentStage.get();
    const auto* ball = Engine::Scene::Active().FindFirst<Gravlo::Gameplay::BallObject>();
    if (!stage || !ball || !ball->ballObject || !ball->ballCollider) return "null";
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("time");
    json.Double(Engine::Time::time());
    json.Key("ball");
    json.BeginObject();
    WriteVec(json, "position", ball->ballObject->transform().position());
    WriteVec(json, "down", ball->ballObject->transform().up() * -1.0f);
    json.Key("radius");
    json.Float(ball->ballCollider->WorldShape().radius);
    json.EndObject();
    json.Key("hazards");
    json.BeginArray();
    for (const Engine::Collider* collider : HazardColliders(*stage)) WriteShape(json, collider->WorldShape());
    json.EndArray();
    json.EndObject();
    return json.text();
}

// A failed probe answers null with the reason in the log, rather than breaking the caller's page.
template <class F>
const char* Respond(F&& make) {
    try {
        Answer() = make();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("window.gravlo: ") + error.what());
        Answer() = "null";
    }
    return Answer().c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* gravlo_state() {
    return Respond([] { return Gravlo::Sim::StateReport(); });
}

EMSCRIPTEN_KEEPALIVE const char* gravlo_control_rect(const char* name) {
    return Respond([name] { return ControlRect(name); });
}

EMSCRIPTEN_KEEPALIVE const char* gravlo_hazards() {
    return Respond([] { return Hazards(); });
}
}
