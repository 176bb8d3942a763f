/*
 * Feeds texts to the integer and real parsers and checks either the number they return or the
 * error they throw. The tables hold values on the bounds, just past them, and spellings that a
 * more lenient parser would take.
 */
#include "apps/sim/BoundedNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Gravlo::Sim::NumberError;

// The number read, or the error's text.
template <class Parse>
std::string ParsedOrError(Parse parse) {
    try {
        // The "=" keeps a number that was read apart from an error text, so a parser that wrongly
        // accepts its input cannot match an expected error.
        return "=" + std::to_string(parse());
    } catch (const NumberError& error) {
        return error.what();
    }
}

struct WholeCase {
    const char* text;
    std::string outcome;
};

TEST(BoundedNumber, AWholeNumberIsTheWholeTextWithinItsBounds) {
    // The error ends with the text as it was given, spaces included, so for an empty text nothing
    // follows "not ".
    const std::string range = "n from -3 to 9, not ";
    const WholeCase cases[] = {
        {"-3", "=-3"},
        {"9", "=9"},
        {"0", "=0"},
        {"007", "=7"},
        {"10", range + "10"},
        {"-4", range + "-4"},
        {"1e3", range + "1e3"},  // a count is never written as a real
        {"3x", range + "3x"},
        {"2.5", range + "2.5"},
        {"2.0", range + "2.0"},
        {" 3", range + " 3"},
        {"3 ", range + "3 "},
        {"+3", range + "+3"},
        {"", range},
        {"0x9", range + "0x9"},
        {"99999999999999999999", range + "99999999999999999999"},  // beyond a long long
    };
    for (const auto& [text, outcome] : cases)
        EXPECT_EQ(ParsedOrError([&] { return Gravlo::Sim::ParseInteger(text, "n", -3, 9); }), outcome)
            << text;
}

TEST(BoundedNumber, TheWholeRangeOfAnUnsignedSeedIsReadable) {
    // The upper bound is 2^32 - 1 and belongs to the range. One more must be refused, not wrapped
    // round to 0.
    EXPECT_EQ(Gravlo::Sim::ParseInteger("4294967295", "seed", 0, 4294967295), 4294967295);
    EXPECT_THROW(Gravlo::Sim::ParseInteger("4294967296", "seed", 0, 4294967295), NumberError);
}

struct RealCase {
    const char* text;
    std::optional<double> value;  // none: an error
};

TEST(BoundedNumber, ARealIsFiniteWholeTextWithinItsBounds) {
    // 1e300 is finite but above 3600, while 1e999 is too large for a double. strtod would read
    // "+1", " 1" and "0x10" as 1, 1 and 16, all within the bounds, yet they are errors here.
    const RealCase cases[] = {
        {"0", 0},     {"3600", 3600}, {"0.25", 0.25}, {".5", 0.5}, {"1e3", 1000}, {"3600.001", {}},
        {"-0.5", {}}, {"inf", {}},    {"-inf", {}},   {"nan", {}}, {"1e999", {}}, {"1e300", {}},
        {"2s", {}},   {"1.5.2", {}},  {"", {}},       {"+1", {}},  {" 1", {}},    {"0x10", {}},
    };
    for (const auto& [text, value] : cases) {
        if (value) {
            EXPECT_EQ(Gravlo::Sim::ParseReal(text, "t", 0, 3600), *value) << text;
        } else {
            EXPECT_THROW(Gravlo::Sim::ParseReal(text, "t", 0, 3600), NumberError) << text;
        }
    }
}

TEST(BoundedNumber, ARealsErrorGivesItsBoundsAsShortAsTheyRead) {
    // The bounds read 0.001 and 1, where std::to_string would give 0.001000 and 1.000000.
    EXPECT_EQ(ParsedOrError([] { return Gravlo::Sim::ParseReal("inf", "--dt takes seconds", 0.001, 1); }),
              "--dt takes seconds from 0.001 to 1, not inf");
}

}  // namespace
