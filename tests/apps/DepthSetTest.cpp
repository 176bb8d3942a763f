#include "apps/sim/DepthSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Gravlo::Sim::DepthSet;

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
        set.AdvanceAvoiding(row.advance, Of(130 + row.advance, row.blocked));
        EXPECT_EQ(Members(set), row.after);
    }
}

TEST(DepthSet, FindsItsDeepestMemberAndTheShallowestItShares) {
    const DepthSet set = Of(200, {2, 70, 190});
    EXPECT_EQ(set.Highest(), 190u);
    EXPECT_EQ(set.LowestAlsoIn(Of(200, {69, 70, 190})), 70u);
    EXPECT_FALSE(set.LowestAlsoIn(Of(200, {3, 71})));
    EXPECT_FALSE(DepthSet(10).Any());
}

}  // namespace
