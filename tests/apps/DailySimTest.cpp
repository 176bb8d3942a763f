/*
 * Starts the simulator through Testing::RunSim with a script and command-line arguments, then
 * judges the daily stage by exit code, output and error text alone. One test plays the stage of a
 * fixed date and reads the state line, one sends a table of refused arguments, and one runs the
 * same report twice and compares the two.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/engine/SimProcess.h"

namespace {

// The state line after `daily`: the daily stage is live, outside the catalogue (stage 0), and the
// story's progress is where it was.
TEST(DailySim, StartsTheDateStageInPlaceOfTheStorysAndShowsItInTheState) {
    const auto result = Testing::RunSim("until initialized 5\ndaily\nstate\n", "--today 2027-03-01");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\"stage\":0,"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"daily\":{\"date\":\"2027-03-01\",\"signature\":\""), std::string::npos);
    EXPECT_NE(result.out.find("\"playing\":true"), std::string::npos);
    // A save without a win holds 1 and 0, so the pair shows that starting the daily stage moved no
    // story progress.
    EXPECT_NE(result.out.find("\"saved\":{\"currentStageIndex\":1,\"fakeStageIndex\":0}"), std::string::npos);
    EXPECT_NE(result.out.find("\"streak\":0"), std::string::npos);
}

TEST(DailySim, RefusesBadDatesAndARunWithoutTheDailyStage) {
    struct Case {
        const char* arguments;
        const char* script;
        int exitCode;
        const char* error;
    };
    // Exit 2 answers refused arguments, exit 1 a script line that fails. 2027-02-29 has the right
    // form but 2027 is no leap year; 2027-1-1 lacks the two-digit month and day.
    const Case cases[] = {
        {"--today 2027-02-29", "", 2, "--today takes a date YYYY-MM-DD from 1970 to 9999, not 2027-02-29"},
        {"--daily-report --from 2027-1-1", "", 2,
         "--from takes a date YYYY-MM-DD from 1970 to 9999, not 2027-1-1"},
        {"--daily-report --days 0", "", 2, "--days takes a number of days from 1 to 3660, not 0"},
        {"--days 3", "", 2, "--from and --days go with --daily-report"},
        {"", "until initialized 5\ndaily\n", 1, "line 2: daily: this run offers no daily stage"},
    };
    for (const Case& c : cases) {
        const auto result = Testing::RunSim(c.script, c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << c.arguments << "\n" << result.err;
    }
}

TEST(DailySim, TheReportGivesOneLinePerDateTheSameOnEveryRun) {
    // Two days from the last of 2027 make the second line cross into 2028.
    const auto first = Testing::RunSim("", "--daily-report --from 2027-12-31 --days 2");
    const auto second = Testing::RunSim("", "--daily-report --from 2027-12-31 --days 2");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out.rfind("{\"date\":\"2027-12-31\",\"signature\":\"", 0), 0u) << first.out;
    EXPECT_NE(first.out.find("\n{\"date\":\"2028-01-01\""), std::string::npos);
    EXPECT_NE(first.out.find("\"won\":true"), std::string::npos);
}

}  // namespace
