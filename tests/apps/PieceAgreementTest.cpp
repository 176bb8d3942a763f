// Which pieces end an attempt, and what each piece is, is asked of the piece itself
// (StageObstacleBase: kind, EndsAttempt, Volumes) by everything that reasons about a stage. A stage
// holds one piece of every shipped kind, each in a column of its own, and a kind only this test knows;
// for each, the autoplay's planner, the page's hazard report, the drawing and — for the shipped kinds —
// the game itself agree with what the piece says.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Connection.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/BreakableObstacle.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageObstacleTrigger.h"
#include "game/gameplay/StageStar.h"
#include "game/planning/StagePlanner.h"
#include "game/planning/StageTimeline.h"
#include "game/probe/HazardReport.h"
#include "game/render/WorldPalette.h"
#include "game/render/WorldRenderer.h"
#include "game/render/WorldView.h"
#include "support/content/HeadlessMainScene.h"
#include "support/engine/FixtureContent.h"

namespace {

using namespace Gravlo::Gameplay;
using Orvex::Architecture::Game;
namespace Palette = Gravlo::Render::WorldPalette;

constexpr float kDepth = -3;      // every piece sits this far down, clear of the ball's start
constexpr float kColumnHalf = 1;  // a column's half width; pieces stand three units apart

// The shipped kinds, one a column; the moving carrier has no body of its own, only a breakable.
const char* const kPieces = R"(
    {"kind": "obstacle", "position": [-7.5, -3], "size": [1.5, 0.4]},
    {"kind": "moving", "from": [-4.8, -3], "to": [-4.2, -3], "size": [1, 0.4], "speed": 0.5, "restTime": 0},
    {"kind": "moving", "from": [-1.8, -3], "to": [-1.2, -3], "speed": 0.5, "restTime": 0,
     "pieces": [{"kind": "breakable", "position": [0, 0], "size": [1, 0.4]}]},
    {"kind": "breakable", "position": [1.5, -3], "size": [1.5, 0.4]},
    {"kind": "star", "position": [4.5, -3]},
    {"kind": "end", "position": [7.5, -3], "size": [1.5, 0.4]})";
constexpr float kSpikesColumn = 10.5f;

// A kind of piece the game does not ship: a hazard of two balls side by side. It says what it is and
// nothing else, as a new kind would.
class Spikes final : public StageObstacleBase {
public:
    PieceKind kind() const override { return PieceKind::Hazard; }
};

void AddSpikes(StageObject& stage) {
    Engine::Node& node = stage.node().AddChild("Spikes");
    node.transform().SetLocalPosition({kSpikesColumn, kDepth, 0});
    node.AddComponent<Spikes>();
    for (const float side : {-0.35f, 0.35f}) {
        Engine::Node& volume = node.AddChild("Spike");
        volume.transform().SetLocalPosition({side, 0, 0});
        auto& sphere = volume.AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(0.3f);
        sphere.SetTrigger(true);
        volume.AddComponent<StageObstacleTrigger>();
    }
}

enum class Outcome { Lost, Won, GoesOn };

struct Row {
    const char* name;
    float column;
    std::function<bool(const StageObstacleBase&)> is;
    PieceKind kind;
    bool endsAttempt;
    // What the game does when the ball meets it; none for the kind the stage object has never heard
    // of, as it hears each kind through that kind's own class-wide event.
    std::optional<Outcome> outcome;
};

template <class Piece>
bool IsA(const StageObstacleBase& piece) {
    return dynamic_cast<const Piece*>(&piece) != nullptr;
}

// A moving piece stands where its pivot is; the others where their node is.
float ColumnOf(const StageObstacleBase& piece) {
    if (const auto* moving = dynamic_cast<const MovingObstacle*>(&piece)) return moving->pivot->position().x;
    return piece.transform().position().x;
}

bool InColumn(float x, float column) {
    return std::abs(x - column) < kColumnHalf;
}

Engine::Render::Color ColourOf(PieceKind kind) {
    switch (kind) {
        case PieceKind::Hazard:
            return Palette::kHazard;
        case PieceKind::Breakable:
            return Palette::kBreakable;
        case PieceKind::Star:
            return Palette::kStar;
        case PieceKind::End:
            return Palette::kEnd;
    }
    return {};
}

struct PlannerView {
    bool hazard = false;
    bool end = false;
    bool star = false;
};

class PieceAgreement : public Testing::HeadlessMainScene {
protected:
    std::filesystem::path ContentFolder() override { return fixture_.content(); }

    void Relaunch() {
        Engine::Runtime::Reset();
        Engine::Log::SetEcho(false);
        SetUp();
    }

    static StageObject& Stage() { return *Game::GetInteractor<StageInteractor>()->currentStage; }
    static BallObject& Ball() { return *Engine::Scene::Active().FindFirst<BallObject>(); }

    static const StageObstacleBase* PieceOf(const Row& row) {
        std::vector<StageObstacleBase*> pieces;
        Stage().node().GetComponentsInChildren(pieces);
        for (const StageObstacleBase* piece : pieces)
            if (row.is(*piece) && InColumn(ColumnOf(*piece), row.column)) return piece;
        return nullptr;
    }

    // The planner, on a ball let down the column from above the piece.
    static PlannerView PlannerSees(float column) {
        Gravlo::Planning::StagePlanner::Ball line = Gravlo::Planning::StagePlanner::BallOf(Ball());
        line.start = {column, kDepth + 1.5f, 0};
        Gravlo::Planning::StagePlanner planner(Stage(), line, 0);
        const Gravlo::Planning::StageTimeline timeline =
            planner.Record([] { Engine::Runtime::Tick(Engine::Time::fixedDeltaTime()); }, 90);
        PlannerView view;
        for (std::size_t number = 1; number <= timeline.frameCount(); ++number) {
            const auto& frame = timeline.frame(number);
            view.hazard |= frame.touched.Any();
            view.end |= frame.end.Any();
            for (const auto& star : frame.stars) view.star |= star.Any();
        }
        return view;
    }

    // The hazards the page's bot is told of in the column.
    static int ReportedHazards(float column) {
        const nlohmann::json report = nlohmann::json::parse(Gravlo::Probe::HazardReport());
        int count = 0;
        for (const auto& shape : report.at("hazards"))
            count += InColumn(shape.at("centre")[0].get<float>(), column);
        return count;
    }

    // The world's shapes drawn in the column in a piece colour.
    static int DrawnIn(float column, Engine::Render::Color colour) {
        Gravlo::Render::WorldRenderer renderer;
        Engine::Render::DrawList list;
        renderer.AppendTo(list);
        const float x = Gravlo::Render::WorldView().ToScreen({column, 0, 0}).x;
        int count = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto* shape = std::get_if<Engine::Render::ShapeCommand>(&list[i]);
            const Engine::Render::Color fill = shape ? shape->fill.bottom : Engine::Render::Color::Clear();
            count += shape && fill.a > 0.5f && std::abs(fill.r - colour.r) < 0.02f &&
                     std::abs(fill.g - colour.g) < 0.02f && std::abs(fill.b - colour.b) < 0.02f &&
                     std::abs(shape->bounds.center().x - x) <
                         Gravlo::Render::WorldView::kPixelsPerUnit * kColumnHalf;
        }
        return count;
    }

    // Holds the ball down the column from just above the piece until the attempt ends or the ball
    // is past it.
    Outcome Play(float column) {
        std::optional<Outcome> ended;
        StageInteractor& stages = *Game::GetInteractor<StageInteractor>();
        const Engine::Connection lost =
            stages.OnStageDefeatedEvent.Connect([&](StageObject&) { ended = Outcome::Lost; });
        const Engine::Connection won =
            stages.OnStageCompletedEvent.Connect([&](StageObject&) { ended = Outcome::Won; });
        Engine::Node& body = *Ball().ballObject;
        body.transform().SetPosition({column, kDepth + 1.2f, 0});
        platform->touches().Press(0, {540, 1250});
        for (int frame = 0; frame < 300 && !ended && body.transform().position().y > kDepth - 1.5f; ++frame)
            Frame();
        platform->touches().Release(0);
        return ended.value_or(Outcome::GoesOn);
    }

    Testing::FixtureFolder fixture_{{kPieces, kPieces}};
};

TEST_F(PieceAgreement, ThePlannerTheHazardReportTheDrawingAndTheGameAgreeWithEachPiece) {
    const Row rows[] = {
        {"obstacle", -7.5f, IsA<StageObstacle>, PieceKind::Hazard, true, Outcome::Lost},
        {"moving obstacle", -4.5f, IsA<MovingObstacle>, PieceKind::Hazard, true, Outcome::Lost},
        {"moving carrier without a body", -1.5f, IsA<MovingObstacle>, PieceKind::Hazard, false,
         Outcome::GoesOn},
        {"breakable", 1.5f, IsA<BreakableObstacle>, PieceKind::Breakable, false, Outcome::GoesOn},
        {"star", 4.5f, IsA<StageStar>, PieceKind::Star, false, Outcome::GoesOn},
        {"end", 7.5f, IsA<EndOfStage>, PieceKind::End, false, Outcome::Won},
        {"a kind only this test knows", kSpikesColumn, IsA<Spikes>, PieceKind::Hazard, true, std::nullopt},
    };
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!std::exchange(first, false)) Relaunch();
        AddSpikes(Stage());
        const StageObstacleBase* piece = PieceOf(row);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->kind(), row.kind);
        EXPECT_EQ(piece->EndsAttempt(), row.endsAttempt);

        EXPECT_EQ(ReportedHazards(row.column),
                  row.endsAttempt ? static_cast<int>(piece->Shapes().size()) : 0);
        EXPECT_EQ(DrawnIn(row.column, Palette::kHazard) > 0, row.endsAttempt);
        if (!piece->Volumes().empty()) {
            EXPECT_GT(DrawnIn(row.column, ColourOf(row.kind)), 0);
        }

        const PlannerView planned = PlannerSees(row.column);
        EXPECT_EQ(planned.hazard, row.endsAttempt);
        EXPECT_EQ(planned.end, row.kind == PieceKind::End);
        EXPECT_EQ(planned.star, row.kind == PieceKind::Star);

        if (row.outcome) {
            EXPECT_EQ(Play(row.column), *row.outcome);
        }
    }
}

}  // namespace
