#include <gtest/gtest.h>

#include "support/SimProcess.h"

namespace {

TEST(GravloSim, ReachesInitializedWithTheLoadingScreenHidden) {
    const auto result = Testing::RunSim("until initialized 2\nstate\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\"game\":\"Initialized\",\"loading\":false"), std::string::npos) << result.out;
}

struct BadLine {
    const char* script;
    const char* message;
};

class GravloSimBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(GravloSimBadLine, ExitsOneNamingTheLine) {
    const auto result = Testing::RunSim(GetParam().script);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    GravloSim, GravloSimBadLine,
    ::testing::Values(BadLine{"frames 1\n# a comment\n\njump\n", "line 4: unknown command: jump\n"},
                      BadLine{"wait soon\n", "line 1: bad seconds: soon\n"},
                      BadLine{"frames 2.5\n", "line 1: frames takes a whole number\n"},
                      BadLine{"until nothing\n", "line 1: unknown condition: nothing\n"},
                      BadLine{"focus maybe\n", "line 1: focus takes lost or gained\n"}));

}  // namespace
