/*
 * Checks DepthSet, a set of depth indices below a fixed size, against small sets worked out by
 * hand. Of builds a set from a list and Members reads it back in rising order, so expected lists
 * must be sorted. The two table tests look at the same step from both ends: AdvanceAvoiding moves
 * a set one frame on, Before finds the depths that lead into a later set. Sizes above 64 put
 * members on both sides of a word boundary.
 */
#include "game/planning/DepthSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Gravlo::Planning::DepthSet;

DepthSet Of(std::size_t size, const std::vector<std::size_t>& depths) {
    DepthSet set(size);
    for (const std::size_t depth : depths) set.Set(depth);
    return set;
}

std::vector<std::size_t> Members(const DepthSet& set) {
    std::vector<std::size_t> members;
    for (std::size_t depth = 0; depth < set.size(); ++depth)
        if (set.Has(depth)) members.push_back(depth);
    return members;
}

TEST(DepthSet, AFrameStaysOrSinksThroughClearDepthsOnly) {
    struct Case {
        const char* what;
        std::vector<std::size_t> before;
        std::size_t advance;
        std::vector<std::size_t> blocked;
        std::vector<std::size_t> after;
    };
    // Staying needs the depth itself clear; sinking needs each depth passed and the one landed on
    // clear, but not the one left. In the last row 1 cannot reach 3 because 2 is blocked, while 20
    // reaches 22 through 21 and the block at 23 lies beyond it.
    const Case cases[] = {
        {"no step: only staying", {3, 10}, 0, {10}, {3}},
        {"one step, nothing in the way", {0, 5}, 1, {}, {0, 1, 5, 6}},
        {"one step across a word", {63, 127}, 1, {}, {63, 64, 127, 128}},
        {"a blocked depth takes both ways in", {4}, 1, {5}, {4}},
        {"a hazard on the ball itself ends it", {4}, 1, {4}, {5}},
        {"two steps need both depths clear", {1, 20}, 2, {2, 23}, {1, 20, 22}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        DepthSet set = Of(130, row.before);
        // The blocked set is larger by the advance, so it also covers the depths a sink can reach
        // past the old end.
        set.AdvanceAvoiding(row.advance, Of(130 + row.advance, row.blocked));
        EXPECT_EQ(Members(set), row.after);
    }
}

TEST(DepthSet, TheFrameBeforeHoldsTheDepthsFromWhichStayingOrSinkingLandsInTheLaterSet) {
    struct Case {
        const char* what;
        std::vector<std::size_t> later;
        std::size_t advance;
        std::vector<std::size_t> blocked;
        std::size_t size;
        std::vector<std::size_t> before;
    };
    // With an advance of 2 and 21 blocked, 3 is reached from 3 or 1, but 22 only by staying, since
    // 20 would pass 21.
    const Case cases[] = {
        {"no step: only staying", {3, 10}, 0, {}, 12, {3, 10}},
        {"one step", {1, 5}, 1, {}, 6, {0, 1, 4, 5}},
        {"one step across a word", {64, 128}, 1, {}, 129, {63, 64, 127, 128}},
        {"two steps pass a depth that must be clear", {3, 22}, 2, {21}, 23, {1, 3, 22}},
        {"nothing beyond the earlier frame's depths", {9}, 1, {}, 9, {8}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const DepthSet before =
            DepthSet::Before(Of(130, row.later), row.advance, Of(130, row.blocked), row.size);
        EXPECT_EQ(before.size(), row.size);
        EXPECT_EQ(Members(before), row.before);
    }
}

TEST(DepthSet, FindsItsDeepestMemberAndTheShallowestItShares) {
    const DepthSet set = Of(200, {2, 70, 190});
    EXPECT_EQ(set.Highest(), 190u);
    EXPECT_EQ(set.LowestAlsoIn(Of(200, {69, 70, 190})), 70u);
    // 3 and 71 are direct neighbours of members, so a match that is off by one would show here.
    EXPECT_FALSE(set.LowestAlsoIn(Of(200, {3, 71})));
    EXPECT_FALSE(DepthSet(10).Any());
}

TEST(DepthSet, CombinesWithAnotherSetWordByWord) {
    DepthSet both = Of(130, {1, 64, 129});
    // The other set ends at 100, so 129 counts as absent from it and is dropped.
    both.IntersectWith(Of(100, {1, 64, 90}));
    EXPECT_EQ(Members(both), (std::vector<std::size_t>{1, 64}));
    DepthSet either = Of(70, {2});
    either.Unite(Of(130, {5, 69, 120}));
    EXPECT_EQ(Members(either), (std::vector<std::size_t>{2, 5, 69}));  // within its own size
    either.Remove(Of(70, {5}));
    EXPECT_EQ(Members(either), (std::vector<std::size_t>{2, 69}));
    EXPECT_TRUE(either.Intersects(Of(70, {69})));
    EXPECT_FALSE(either.Intersects(Of(70, {3})));
}

}  // namespace
