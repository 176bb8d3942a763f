#include "app/RandomizerWeight.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/Errors.h"

using App::Utils::ObjectWithWeight;
using App::Utils::RandomizerWeight;

namespace {

std::vector<ObjectWithWeight> Named(const std::vector<std::pair<std::string, int>>& entries) {
    std::vector<ObjectWithWeight> objects;
    for (const auto& [name, weight] : entries)
        objects.emplace_back(std::make_shared<std::string>(name), weight);
    return objects;
}

std::string Winner(const RandomizerWeight& randomizer, int r) {
    const ObjectWithWeight* winner = randomizer.Pick(r);
    return winner ? *winner->GetObject<std::string>() : "<none>";
}

struct PickCase {
    std::vector<std::pair<std::string, int>> objects;
    int r;
    std::string expected;
};

class RandomizerWeightPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(RandomizerWeightPick, ChoosesTheFirstObjectWhoseRunningSumReachesR) {
    const PickCase& test = GetParam();
    EXPECT_EQ(Winner(RandomizerWeight(Named(test.objects)), test.r), test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RandomizerWeightPick,
    ::testing::Values(
        // A first weight of 0 still wins r = 0; the second wins every other value of the range.
        PickCase{{{"a", 0}, {"b", 5}}, 0, "a"}, PickCase{{{"a", 0}, {"b", 5}}, 1, "b"},
        PickCase{{{"a", 0}, {"b", 5}}, 4, "b"},
        // r equal to the running sum belongs to that object, not the next one.
        PickCase{{{"a", 2}, {"b", 3}}, 2, "a"}, PickCase{{{"a", 2}, {"b", 3}}, 3, "b"},
        PickCase{{{"a", 2}, {"b", 3}, {"c", 1}}, 5, "b"},
        // Weights summing to 0: the only value drawn is 0, and it goes to the first.
        PickCase{{{"a", 0}, {"b", 0}, {"c", 0}}, 0, "a"}, PickCase{{}, 0, "<none>"}));

TEST(RandomizerWeight, SumsTheWeightsIntoTheTotal) {
    EXPECT_EQ(RandomizerWeight(Named({{"a", 2}, {"b", 0}, {"c", 7}})).totalWeight(), 9);
    EXPECT_EQ(RandomizerWeight({}).totalWeight(), 0);
}

TEST(RandomizerWeight, DrawsOnlyValuesBelowTheTotalSoTheLastObjectNeverSeesTheTotal) {
    // With weights 1 and 1 the values are 0 and 1: both go to the first object.
    const RandomizerWeight randomizer(Named({{"a", 1}, {"b", 1}, {"c", 0}}));
    for (int draw = 0; draw < 200; ++draw) EXPECT_EQ(*randomizer.GetRandom<std::string>(), "a");
}

TEST(RandomizerWeight, ZeroTotalAlwaysDrawsTheFirst) {
    const RandomizerWeight randomizer(Named({{"a", 0}, {"b", 0}}));
    for (int draw = 0; draw < 50; ++draw) EXPECT_EQ(*randomizer.GetRandom<std::string>(), "a");
}

TEST(RandomizerWeight, GivesNoneWhenTheWinnerIsNotOfTheAskedType) {
    const RandomizerWeight randomizer({ObjectWithWeight(std::make_shared<int>(3), 1)});
    EXPECT_EQ(randomizer.GetRandom<std::string>(), nullptr);
    EXPECT_EQ(*randomizer.GetRandom<int>(), 3);
}

TEST(ObjectWithWeight, GetObjectGivesNoneForNoTargetAndFailsForAnotherType) {
    EXPECT_EQ(ObjectWithWeight({}, 1).GetObject<std::string>(), nullptr);
    const ObjectWithWeight number(std::make_shared<int>(3), 1);
    EXPECT_THROW(number.GetObject<std::string>(), Orvex::InvalidCastError);
}

}  // namespace
