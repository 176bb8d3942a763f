// The difficulty measure on stages whose figures are worked out by hand: a timeline drawn frame by
// frame, and a stage file played with the real pieces.

#include "game/planning/StageFigures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/sim/StageReport.h"
#include "content/Content.h"
#include "content/stages/StageCatalogue.h"
#include "game/planning/StageTimeline.h"
#include "support/engine/FixtureContent.h"

namespace {

using Gravlo::Planning::DepthSet;
using Gravlo::Planning::StageFigures;
using Gravlo::Planning::StageTimeline;

constexpr double kFrame = 0.02;

// A timeline of one physics step a frame, drawn as a list of what is where: `blocked(frame, depth)`
// for hazards (the same with and without the margin), the end at `endDepth`, and stars.
struct DrawnTimeline {
    std::size_t frames;
    std::size_t endDepth;
    bool (*blocked)(std::size_t frame, std::size_t depth);
    std::vector<bool (*)(std::size_t frame, std::size_t depth)> stars;

    StageTimeline Build() const {
        StageTimeline timeline;
        for (std::size_t number = 1; number <= frames; ++number) {
            StageTimeline::Frame frame;
            frame.steps = 1;
            frame.advance = number == 1 ? 0 : 1;
            const std::size_t size = timeline.depthCount(number - 1) + frame.advance;
            const auto mark = [&](auto touches) {
                DepthSet set(size);
                for (std::size_t depth = 0; depth < size; ++depth)
                    if (touches(number, depth)) set.Set(depth);
                return set;
            };
            frame.blocked = mark(blocked);
            frame.touched = frame.blocked;
            frame.end = mark([this](std::size_t, std::size_t depth) { return depth == endDepth; });
            for (const auto star : stars) frame.stars.push_back(mark(star));
            timeline.Add(std::move(frame));
        }
        return timeline;
    }
};

// A gate at depth 3 shut until frame 8, and the top (depths 0 and 1) swept from frame 5 on: the ball
// has to be below it by frame 5, wait at depth 2 and go on at frame 9, winning at depth 6 in frame 12.
bool GateAndSweptTop(std::size_t frame, std::size_t depth) {
    return (depth == 3 && frame >= 3 && frame <= 8) || (depth <= 1 && frame >= 5);
}
bool StarOnTheWay(std::size_t frame, std::size_t depth) {
    return depth == 2 && frame >= 3 && frame <= 4;
}
bool StarAfterTheQuickRun(std::size_t frame, std::size_t depth) {
    return depth == 4 && frame >= 13 && frame <= 15;
}
bool StarNobodyReaches(std::size_t frame, std::size_t depth) {
    return depth == 5 && frame == 1;
}

TEST(StageFigures, AQuickestWinThatHasToStopIsMeasuredFrameByFrame) {
    const DrawnTimeline drawn{
        30, 6, GateAndSweptTop, {StarOnTheWay, StarAfterTheQuickRun, StarNobodyReaches}};
    const StageTimeline timeline = drawn.Build();
    ASSERT_EQ(timeline.quickestWin(), 12u);
    // Down to depth 2 by frame 4, a wait there, and on from frame 9.
    const std::vector<bool> plan = timeline.QuickestPlan();
    ASSERT_EQ(plan.size(), 12u);
    const std::vector<std::size_t> depths = timeline.DepthsOf(plan);
    EXPECT_EQ(depths[5], 2u);
    EXPECT_EQ(depths[8], 2u);
    EXPECT_EQ(depths[12], 6u);

    const StageFigures figures = Gravlo::Planning::MeasureTimeline(timeline, 0.05, kFrame, 10);
    EXPECT_TRUE(figures.won);
    EXPECT_DOUBLE_EQ(figures.quickestSeconds, 12 * kFrame);
    EXPECT_EQ(figures.stops, 1);
    EXPECT_EQ(figures.holdShare, 0.0);  // every plain hold meets the gate or the sweep
    // Depth 1 is live in frames 2 to 4 only: the plan, and any patient player, pass it then.
    EXPECT_DOUBLE_EQ(figures.narrowestWindow, 3 * kFrame);
    EXPECT_DOUBLE_EQ(figures.tightestGate, 3 * kFrame);
    EXPECT_DOUBLE_EQ(figures.deepest, 6 * 0.05);
    EXPECT_EQ(figures.stars, 3);
    EXPECT_EQ(figures.starsReachable, 2);
    EXPECT_EQ(figures.starsNeedingWait, 1);
}

TEST(StageFigures, AStageThatCannotBeWonHasOnlyItsHoldShareAndDepth) {
    const DrawnTimeline drawn{40, 9, [](std::size_t, std::size_t depth) { return depth == 5; }, {}};
    const StageFigures figures = Gravlo::Planning::MeasureTimeline(drawn.Build(), 0.05, kFrame, 5);
    EXPECT_FALSE(figures.won);
    EXPECT_EQ(figures.holdShare, 0.0);
    EXPECT_DOUBLE_EQ(figures.deepest, 4 * 0.05);
    EXPECT_EQ(figures.difficulty, 0.0);
}

// A bar that leaps off the way and back (a tenth of a second a pass) and rests 2 s at each end: with
// the margin it shuts the way from 2.18 s to 4.22 s in every 4.2, without it from 2.185 s to 4.215 s.
// A held ball meets it 4.35 to 5.65 units down (4.2 to 5.8 with the margin), so a plain hold that
// leaves at s wins when [s + 1.74, s + 2.26] falls in an opening: for 3.3 s of the first 10. Holding at
// once comes to the bar too late; the quickest win meets the next opening at its start, 4.22 s in, and
// then sinks the last 10.42 units to the end in 4.17 s. Its bottom edge is live for the opening less
// the 0.64 s it takes to sink through the bar's depths. A star on the way below is taken on the way; one
// beside it never; one on a slow carrier reaches the way only 8.75 s in, after the quickest run.
const char* const kGateFixture = R"(
    {"kind": "moving", "from": [0, -5], "to": [6, -5], "size": [1, 0.5], "speed": 10, "restTime": 2},
    {"kind": "star", "position": [0, -8]},
    {"kind": "star", "position": [4, -8]},
    {"kind": "moving", "from": [-6, -10], "to": [6, -10], "speed": 0.05, "restTime": 0,
     "pieces": [{"kind": "star", "position": [0, 0]}]},
    {"kind": "end", "position": [0, -15.52], "size": [6, 1]})";

TEST(StageFigures, AGateStageIsMeasuredAsWorkedOutByHand) {
    const Testing::FixtureFolder fixture({kGateFixture, kGateFixture});
    Gravlo::Content::RegisterAll(fixture.content());
    const StageFigures figures =
        Gravlo::Sim::StageReport::Measure(*Gravlo::Content::LoadStageCatalogue().front());
    // The bar's routine turns at each end a frame after it arrives, so it runs a few frames behind
    // the figures above.
    constexpr double kFrames = 4 * kFrame;
    EXPECT_TRUE(figures.won);
    EXPECT_NEAR(figures.quickestSeconds, 4.2175 + 10.42 / 2.5, kFrames);
    EXPECT_NEAR(figures.holdShare, 0.33, 0.015);
    EXPECT_EQ(figures.stops, 0);
    EXPECT_NEAR(figures.narrowestWindow, 2.165 - 0.64, kFrames);
    EXPECT_NEAR(figures.tightestGate, 2.165 - 0.64, kFrames);
    EXPECT_EQ(figures.stars, 3);
    EXPECT_EQ(figures.starsReachable, 2);
    EXPECT_EQ(figures.starsNeedingWait, 1);
    EXPECT_NEAR(figures.difficulty, Gravlo::Planning::DifficultyOf(0.33, 1.525, 0), 0.1);
}

}  // namespace
