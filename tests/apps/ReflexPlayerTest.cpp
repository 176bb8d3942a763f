// The reflex player and the figures beside the planner's that show what walls a reacting player: a
// drawn timeline for the counts worked out by hand, stage files played with the real pieces.

#include "apps/sim/ReflexPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "apps/sim/PlayerFigures.h"
#include "apps/sim/StageReport.h"
#include "content/Content.h"
#include "content/stages/StageCatalogue.h"
#include "game/planning/StageTimeline.h"
#include "support/engine/FixtureContent.h"

namespace {

using Gravlo::Planning::DepthSet;
using Gravlo::Planning::StageTimeline;

constexpr double kReflexFrame = 0.02;

// One physics step a frame; `blocked(frame, depth)` for the hazards, with and without the margin.
StageTimeline DrawReflexTimeline(std::size_t frames, std::size_t endDepth,
                                 bool (*blocked)(std::size_t frame, std::size_t depth)) {
    StageTimeline timeline;
    for (std::size_t number = 1; number <= frames; ++number) {
        StageTimeline::Frame frame;
        frame.steps = 1;
        frame.advance = number == 1 ? 0 : 1;
        const std::size_t size = timeline.depthCount(number - 1) + frame.advance;
        frame.blocked.Reset(size);
        frame.end.Reset(size);
        for (std::size_t depth = 0; depth < size; ++depth) {
            if (blocked(number, depth)) frame.blocked.Set(depth);
            if (depth == endDepth) frame.end.Set(depth);
        }
        frame.touched = frame.blocked;
        timeline.Add(std::move(frame));
    }
    return timeline;
}

bool NothingInTheWay(std::size_t, std::size_t) {
    return false;
}

// A gate at depth 5 open in frames 6 to 8 only, which a hold from the start meets open, and one at
// depth 12 open in frames 60 to 62, waited for above it: the end at depth 20 is reached in frame 68.
bool TwoShortGates(std::size_t frame, std::size_t depth) {
    return (depth == 5 && (frame < 6 || frame > 8)) || (depth == 12 && (frame < 60 || frame > 62));
}

TEST(ReflexPlayer, HoldsDownAStraightWayOnEverySeed) {
    const StageTimeline timeline = DrawReflexTimeline(200, 120, NothingInTheWay);
    EXPECT_EQ(Gravlo::Sim::ReflexWins(timeline, kReflexFrame, 8), 8);
    // It reacts to the start: the first hold lands about 0.2 s in, so 120 steps take too long in 125.
    const StageTimeline tooShort = DrawReflexTimeline(125, 120, NothingInTheWay);
    EXPECT_EQ(Gravlo::Sim::ReflexWins(tooShort, kReflexFrame, 8), 0);
}

TEST(ReflexPlayer, NoiseIsSplitMixAndTheSameForTheSameSeed) {
    Gravlo::Sim::ReflexNoise noise(7);
    EXPECT_EQ(noise.Next(), 0x63cbe1e459320dd7ull);
    EXPECT_EQ(noise.Next(), 0x044c3cd7f43c661cull);
    EXPECT_EQ(noise.Next(), 0xe6984080bab12a02ull);
    Gravlo::Sim::ReflexNoise a(3), b(3);
    for (int i = 0; i < 100; ++i) {
        const double value = a.Signed();
        EXPECT_EQ(value, b.Signed());
        EXPECT_GE(value, -1.0);
        EXPECT_LE(value, 1.0);
    }
}

TEST(PlayerFigures, TightGatesCountEachShortPassOnce) {
    const StageTimeline timeline = DrawReflexTimeline(100, 20, TwoShortGates);
    ASSERT_EQ(timeline.quickestWin(), 68u);
    // Both gates are live 3 frames; the depths up to the first only until it shuts, a handful more.
    EXPECT_EQ(Gravlo::Sim::TightGates(timeline, kReflexFrame, 0.4), 2);
    EXPECT_EQ(Gravlo::Sim::TightGates(timeline, kReflexFrame, 0.06), 0);  // three frames is not less
    EXPECT_EQ(Gravlo::Sim::TightGates(DrawReflexTimeline(200, 120, NothingInTheWay), kReflexFrame, 0.4), 0);
}

TEST(PlayerFigures, StoppedSecondsCountOnlyTheQuickestWinsWaitsInTheSweep) {
    const StageTimeline timeline = DrawReflexTimeline(100, 20, TwoShortGates);
    // 68 frames, 20 of them sinking one depth: the plan sets off in frame 4, to meet the first gate
    // as it shuts and stop no more than once, so 3 frames wait at the top and 45 below that gate.
    EXPECT_DOUBLE_EQ(Gravlo::Sim::StoppedSecondsWhere(
                         timeline, kReflexFrame, [](std::size_t depth) { return depth >= 5 && depth <= 11; }),
                     45 * kReflexFrame);
    EXPECT_DOUBLE_EQ(Gravlo::Sim::StoppedSecondsWhere(timeline, kReflexFrame,
                                                      [](std::size_t depth) { return depth == 0; }),
                     3 * kReflexFrame);
    EXPECT_EQ(Gravlo::Sim::StoppedSecondsWhere(timeline, kReflexFrame,
                                               [](std::size_t depth) { return depth > 12; }),
              0.0);
}

// A straight way to the end, and the same with a one-armed rotor beside the way whose arm sweeps
// 2.5 units of it every 1.8 s.
const char* const kStraightWay = R"(
    {"kind": "end", "position": [0, -16], "size": [6, 1]})";
const char* const kFastRotorAcross = R"(
    {"kind": "rotor", "position": [2.5, -8], "degreesPerSecond": 200,
     "pieces": [{"kind": "obstacle", "position": [-1.5, 0], "size": [3, 0.4]}]},
    {"kind": "end", "position": [0, -16], "size": [6, 1]})";

Gravlo::Sim::StageReport::Measured MeasureFixtureStage(const char* pieces) {
    const Testing::FixtureFolder fixture({pieces, pieces});
    Gravlo::Content::RegisterAll(fixture.content());
    return Gravlo::Sim::StageReport::MeasureWithPlayer(*Gravlo::Content::LoadStageCatalogue().front());
}

TEST(ReflexPlayer, WinsAStraightStageAndMostlyLosesToAFastRotorAcrossTheWay) {
    const auto straight = MeasureFixtureStage(kStraightWay);
    ASSERT_TRUE(straight.figures.won);
    EXPECT_EQ(straight.player.reflexTries, Gravlo::Sim::StageReport::kReflexTries);
    EXPECT_EQ(straight.player.reflexWins, straight.player.reflexTries);
    EXPECT_EQ(straight.player.rotorWaitSeconds, 0.0);
    EXPECT_EQ(straight.player.tightGates, 0);

    const auto rotor = MeasureFixtureStage(kFastRotorAcross);
    ASSERT_TRUE(rotor.figures.won) << "the planner finds a way past the arm";
    EXPECT_LE(2 * rotor.player.reflexWins, rotor.player.reflexTries);
    EXPECT_GT(rotor.player.score, straight.player.score);
    // Measured twice, the same tries are won.
    EXPECT_EQ(MeasureFixtureStage(kFastRotorAcross).player.reflexWins, rotor.player.reflexWins);
}

}  // namespace
