// Fields declared with bounds: a value read outside them is refused naming the field, the value and the
// range; the bounds themselves and a missing key still read.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace {

struct BoundedProgress {
    std::int32_t wins = 0;
    float fill = 0;
    std::int32_t unbounded = 0;
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("wins", &BoundedProgress::wins, 0, 1000),
                               Engine::JsonField("fill", &BoundedProgress::fill, 0.0f, 1.0f),
                               Engine::JsonField("unbounded", &BoundedProgress::unbounded));
    }
};

struct BoundedShelf {
    std::vector<BoundedProgress> rows;
    static auto JsonFields() { return std::make_tuple(Engine::JsonField("rows", &BoundedShelf::rows)); }
};

std::string BoundsErrorOf(std::string_view text) {
    try {
        Engine::FromJson<BoundedShelf>(text);
    } catch (const Engine::JsonError& error) {
        return error.what();
    }
    return "no error";
}

TEST(JsonBounds, RefusesAValueOutsideTheFieldsBoundsNamingFieldValueAndRange) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"rows":[{"wins":1001}]})", "JSON field 'rows[0].wins': 1001 is outside 0 to 1000"},
        {R"({"rows":[{},{"wins":-1}]})", "JSON field 'rows[1].wins': -1 is outside 0 to 1000"},
        {R"({"rows":[{"fill":1.0000001}]})", "JSON field 'rows[0].fill': 1.0000001 is outside 0 to 1"},
        {R"({"rows":[{"fill":-1e30}]})", "JSON field 'rows[0].fill': -1e+30 is outside 0 to 1"},
        {R"({"rows":[{"fill":1e38}]})", "JSON field 'rows[0].fill': 1e+38 is outside 0 to 1"},
        // Still refused first for what it is, before its bounds are asked.
        {R"({"rows":[{"wins":"5"}]})", "JSON field 'rows[0].wins': expected an integer, found string"},
        {R"({"rows":[{"wins":4294967296}]})", "JSON field 'rows[0].wins': 4294967296 is out of range"},
        {R"({"rows":[{"fill":1e999}]})", "JSON field 'rows[0].fill': 1e999 is out of range"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(BoundsErrorOf(text), message) << text;
}

TEST(JsonBounds, ReadsTheBoundsThemselvesAndKeepsTheDefaultOfAMissingKey) {
    const auto low = Engine::FromJson<BoundedProgress>(R"({"wins":0,"fill":0,"unbounded":-7})");
    EXPECT_EQ(low.wins, 0);
    EXPECT_EQ(low.fill, 0.0f);
    EXPECT_EQ(low.unbounded, -7);
    const auto high = Engine::FromJson<BoundedProgress>(R"({"wins":1000,"fill":1.0})");
    EXPECT_EQ(high.wins, 1000);
    EXPECT_EQ(high.fill, 1.0f);
    EXPECT_EQ(Engine::FromJson<BoundedProgress>("{}").wins, 0);
    // Writing is the code's own business and is not checked.
    EXPECT_EQ(Engine::ToJson(BoundedProgress{2000, 2, 0}), R"({"wins":2000,"fill":2,"unbounded":0})");
}

}  // namespace
