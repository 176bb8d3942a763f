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
#include "game/gameplay/HazardBlinker.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/Rotator.h"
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

// The new mechanics, one a column at the same depth: a hazard that blinks, a mover on the ball's own
// line and a diagonal one, both out of step, a speed band over a bar, an out-of-step rotor, and key
// stars that open a gate and stop a rotor.
const char* const kMechanics = R"(
    {"kind": "obstacle", "position": [-9, -3], "size": [1.5, 0.4], "blink": {"on": 0.6, "off": 0.6, "phase": 0.5}},
    {"kind": "moving", "from": [-6, -6], "to": [-6, -2.9], "size": [1.5, 0.3], "speed": 0.6, "restTime": 0.2,
     "phase": 0.3},
    {"kind": "moving", "from": [-3.6, -6], "to": [-2.6, -3], "size": [1.2, 0.3], "speed": 0.8, "restTime": 0,
     "phase": 0.6},
    {"kind": "speed", "position": [0, -2.4], "size": [1.6, 1.6], "factor": 2},
    {"kind": "obstacle", "position": [0, -4.6], "size": [1.5, 0.4]},
    {"kind": "rotor", "position": [3, -3.4], "degreesPerSecond": 120, "phase": 0.4, "pieces": [
      {"kind": "obstacle", "position": [0.9, 0], "size": [1.4, 0.3]}]},
    {"kind": "star", "position": [6, -2.6], "opens": "gate"},
    {"kind": "obstacle", "id": "gate", "position": [6, -4], "size": [1.5, 0.4]},
    {"kind": "star", "position": [9, -2.6], "opens": "spin"},
    {"kind": "rotor", "id": "spin", "position": [9, -4.5], "degreesPerSecond": 90, "pieces": [
      {"kind": "obstacle", "position": [0.9, 0], "size": [1.4, 0.3]}]},
    {"kind": "end", "position": [0, -40], "size": [20, 0.4]})";

class MechanicAgreement : public Testing::HeadlessMainScene {
protected:
    std::filesystem::path ContentFolder() override { return fixture_.content(); }

    static StageObject& Stage() { return *Game::GetInteractor<StageInteractor>()->currentStage; }
    static BallObject& Ball() { return *Engine::Scene::Active().FindFirst<BallObject>(); }

    template <class T>
    static T* InColumnOf(float column) {
        std::vector<T*> found;
        Stage().node().GetComponentsInChildren(found);
        for (T* piece : found)
            if (InColumn(piece->transform().position().x, column)) return piece;
        return nullptr;
    }

    struct Run {
        std::optional<std::size_t> lostAt;       // the frame the game ended the attempt in
        std::optional<std::size_t> plannedLoss;  // the frame the planner saw the held ball meet a hazard
        float sunk = 0;
        std::size_t heldSteps = 0;  // steps the held touch sank the ball, as the planner counts them
    };

    // Holds the ball down the column from above the pieces while the planner records the same frames
    // from the same line: the touch goes down in the first frame, which the planner takes not to move.
    Run HoldDown(float column, int frames) {
        Run run;
        StageInteractor& stages = *Game::GetInteractor<StageInteractor>();
        std::size_t frame = 0;
        const Engine::Connection lost = stages.OnStageDefeatedEvent.Connect([&](StageObject&) {
            if (!run.lostAt) run.lostAt = frame;
        });
        Engine::Node& body = *Ball().ballObject;
        body.transform().SetPosition({column, kDepth + 1.2f, 0});
        Gravlo::Planning::StagePlanner::Ball line = Gravlo::Planning::StagePlanner::BallOf(Ball());
        Gravlo::Planning::StagePlanner planner(Stage(), line, 0);
        platform->touches().Press(0, {540, 1250});
        const Gravlo::Planning::StageTimeline timeline = planner.Record(
            [&] {
                ++frame;
                Frame();
            },
            frames);
        platform->touches().Release(0);
        run.sunk = kDepth + 1.2f - body.transform().position().y;
        std::size_t depth = 0;
        for (std::size_t number = 1; number <= timeline.frameCount() && !run.plannedLoss; ++number) {
            const auto& seen = timeline.frame(number);
            for (std::size_t passed = depth + 1; passed <= depth + seen.advance && !run.plannedLoss; ++passed)
                if (seen.touched.Has(passed)) run.plannedLoss = number;
            if (seen.steps > 0 && seen.advance == 0 && seen.touched.Has(depth)) run.plannedLoss = number;
            depth += seen.advance;
        }
        run.heldSteps = depth;
        return run;
    }

    static int HazardsDrawnIn(float column) {
        Gravlo::Render::WorldRenderer renderer;
        Engine::Render::DrawList list;
        renderer.AppendTo(list);
        const float x = Gravlo::Render::WorldView().ToScreen({column, 0, 0}).x;
        int count = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto* shape = std::get_if<Engine::Render::ShapeCommand>(&list[i]);
            if (!shape || std::abs(shape->bounds.center().x - x) > Gravlo::Render::WorldView::kPixelsPerUnit)
                continue;
            const Engine::Render::Color fill = shape->fill.bottom;
            count += fill.a > 0.5f && Palette::InHazardFamily(fill);
        }
        return count;
    }

    Testing::FixtureFolder fixture_{{kMechanics, kMechanics}};
};

// For every mechanic whose pieces move, switch or change the ball's step: the frame in which the game
// ends a held attempt is the frame in which the planner saw the held ball meet a hazard.
TEST_F(MechanicAgreement, ThePlannerForeseesTheFrameTheGameEndsAHeldAttempt) {
    const struct {
        const char* name;
        float column;
    } cases[] = {
        {"blinking hazard", -9},      {"vertical mover", -6},   {"diagonal mover", -3.1f},
        {"speed band over a bar", 0}, {"out-of-step rotor", 3},
    };
    bool first = true;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        if (!std::exchange(first, false)) {
            Engine::Runtime::Reset();
            Engine::Log::SetEcho(false);
            SetUp();
        }
        const Run run = HoldDown(row.column, 150);
        ASSERT_TRUE(run.lostAt.has_value());
        EXPECT_EQ(run.plannedLoss, run.lostAt);
    }
}

TEST_F(MechanicAgreement, ASpeedBandDoublesTheHeldStepInsideItOnly) {
    const float step = Gravlo::Planning::StagePlanner::BallOf(Ball()).step;
    // From y = -1.8 the band (down to -3.2) is left after 1.4 units at twice the pace.
    const Run run = HoldDown(0, 20);
    Gravlo::Planning::StagePlanner::Ball line = Gravlo::Planning::StagePlanner::BallOf(Ball());
    line.start = {0, -1.8f, 0};
    const Gravlo::Planning::StagePlanner planner(Stage(), line, 0);
    ASSERT_GT(run.heldSteps, 5u);
    EXPECT_NEAR(run.sunk, planner.DistanceAt(run.heldSteps), 1e-3f);
    EXPECT_GT(run.sunk, 1.5f * step * static_cast<float>(run.heldSteps));
    EXPECT_NEAR(planner.DistanceAt(10), 20 * step, 1e-4f);
    const float out = planner.DistanceAt(40);  // 1.4 units in the band, the rest outside it
    EXPECT_GT(out, 1.4f);
    EXPECT_LT(out, 1.4f + 40 * step);
}

// Off, a blinking hazard is drawn as an outline, never in the hazard's fill, and the planner sees
// nothing; on, both see it. A ball waiting in its place is lost in the frame it switches on.
TEST_F(MechanicAgreement, ABlinkingHazardIsHarmlessAndUnfilledWhileOffAndEndsTheAttemptAsItSwitchesOn) {
    HazardBlinker* blinker = InColumnOf<HazardBlinker>(-9);
    ASSERT_NE(blinker, nullptr);
    bool sawOn = false, sawOff = false;
    for (int frame = 0; frame < 100; ++frame) {
        const bool on = blinker->isOn();
        (on ? sawOn : sawOff) = true;
        EXPECT_EQ(HazardsDrawnIn(-9) > 0, on) << "frame " << frame;
        Gravlo::Planning::StagePlanner::Ball line = Gravlo::Planning::StagePlanner::BallOf(Ball());
        line.start = {-9, kDepth, 0};
        Gravlo::Planning::StagePlanner planner(Stage(), line, 0);
        const auto timeline = planner.Record([] { Frame(); }, 1);
        if (timeline.frame(1).steps > 0) {
            EXPECT_EQ(timeline.frame(1).touched.Has(0), on) << "frame " << frame;
        }
    }
    EXPECT_TRUE(sawOn && sawOff);

    ASSERT_TRUE(Until([&] { return !blinker->isOn(); }, 2));
    bool lost = false, lostWhileOff = false;
    const Engine::Connection ended =
        Game::GetInteractor<StageInteractor>()->OnStageDefeatedEvent.Connect([&](StageObject&) {
            lost = true;
            lostWhileOff = !blinker->isOn();
        });
    Ball().ballObject->transform().SetPosition({-9, kDepth, 0});
    EXPECT_TRUE(Until([&] { return lost; }, 1.5));
    EXPECT_FALSE(lostWhileOff);
}

// Two movers a phase apart: the later one starts where the first is after that share of the cycle.
TEST_F(MechanicAgreement, AMoverOutOfStepStartsWhereAnInStepOneIsThatShareOfTheCycleLater) {
    const auto addMover = [](float phase) -> MovingObstacle& {
        Engine::Node& node = Stage().node().AddChild("MovingObstacle");
        node.SetActive(false);
        Engine::Node& start = node.AddChild("PointStart");
        start.transform().SetLocalPosition({20, -3, 0});
        Engine::Node& over = node.AddChild("PointOver");
        over.transform().SetLocalPosition({20, -6, 0});
        Engine::Node& pivot = node.AddChild("Pivot");
        auto& mover = node.AddComponent<MovingObstacle>();
        mover.pivot = &pivot.transform();
        mover.pointStart = &start.transform();
        mover.pointOver = &over.transform();
        mover.speed = 0.6f;
        mover.restTime = 0.2f;
        mover.phase = phase;
        node.SetActive(true);
        return mover;
    };
    const struct {
        float phase;
        int frames;  // the share of the cycle (2 / 0.6 + 0.4 s) in 60 Hz frames
    } cases[] = {{0.3f, 67}, {0.47f, 105}, {0.6f, 134}, {0.9f, 202}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.phase);
        MovingObstacle& inStep = addMover(0);
        const Engine::Vec3 outOfStep = addMover(row.phase).pivot->position();
        for (int frame = 0; frame < row.frames; ++frame) Frame();
        // Each leg's end may fall a frame apart: at most two frames of travel (0.03 units each).
        EXPECT_NEAR(inStep.pivot->position().y, outOfStep.y, 0.06f);
    }
}

// A key star opens what it names: the gate below it goes, for the game, the planner and the drawing;
// the rotor it names stops. Both come back for the next attempt.
TEST_F(MechanicAgreement, AKeyStarOpensItsGateAndStopsItsRotorForTheGameThePlannerAndTheDrawing) {
    EXPECT_GT(HazardsDrawnIn(6), 0);
    Ball().ballObject->transform().SetPosition({6, -2.6f, 0});
    Frame();
    Frame();
    EXPECT_EQ(HazardsDrawnIn(6), 0);
    Gravlo::Planning::StagePlanner::Ball line = Gravlo::Planning::StagePlanner::BallOf(Ball());
    line.start = {6, -4, 0};
    Gravlo::Planning::StagePlanner planner(Stage(), line, 0);
    EXPECT_FALSE(planner.Record([] { Frame(); }, 3).frame(2).touched.Any());

    Rotator* rotor = InColumnOf<Rotator>(9);
    ASSERT_NE(rotor, nullptr);
    Ball().ballObject->transform().SetPosition({9, -2.6f, 0});
    Frame();
    Frame();
    const Engine::Vec3 stopped = rotor->transform().up();
    Seconds(0.5);
    EXPECT_EQ(rotor->transform().up(), stopped);

    Ball().ballObject->transform().SetPosition({20, -2.6f, 0});
    Frame();
    Stage().RefreshStage();
    EXPECT_GT(HazardsDrawnIn(6), 0);
    Frame();
    EXPECT_NE(rotor->transform().up(), stopped);
}

}  // namespace
