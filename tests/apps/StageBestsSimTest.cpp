// Stage bests through real gravlo-sim runs on one data folder: kept across restarts, never lowered by
// a replay, which leaves the story where it was, and merged when two copies play on one save.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine/FixtureContent.h"
#include "support/engine/SimProcess.h"

namespace {

namespace fs = std::filesystem;

// Plays short scripts through separate gravlo-sim runs and compares the JSON state lines they
// print. Each test gets its own temporary folder holding the stage content and a data folder, and
// its runs are started with the same arguments, so what one run knows of another comes through
// that data folder. Values are picked out of a state line as text and compared as text, which
// makes equality exact. SetUp must have filled both paths before a run is started.
class StageBestsSim : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("gravlo-bests-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run with the same process id may have left; a folder that doesn't
        // exist is no error here.
        fs::remove_all(dir_);
        // Two stages won by a plain hold, the star on the way.
        content_ = Testing::FixtureContent(dir_, std::vector<std::string>(2, Testing::kStraightWinPieces));
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Save() const {
        return "--content " + content_.string() + " --data-dir " + (dir_ / "data").string();
    }
    // The state lines of a run that must succeed.
    std::vector<std::string> States(const std::string& script) const {
        const auto result = Testing::RunSim(script, Save());
        // EXPECT, because ASSERT can't be used in a function that returns a value. A failed run
        // still returns its lines, so callers check the size before they index.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<std::string> lines;
        std::istringstream in(result.out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{\"frame\"", 0) == 0) lines.push_back(line);
        return lines;
    }
    // The text of a field of a state line, an object or a number.
    static std::string Field(const std::string& line, const std::string& key) {
        std::smatch found;
        // An object is matched up to its first closing brace, so only a flat one comes back whole.
        // A string value doesn't match and gives the "<no ...>" text, as a missing key does.
        const std::regex pattern("\"" + key + "\":(\\{[^}]*\\}|[-0-9.e+]+|true|false)");
        return std::regex_search(line, found, pattern) ? found[1].str() : "<no " + key + ">";
    }

    // A stage's best time as the state line writes it.
    static std::string BestTime(const std::string& line, const std::string& stageId) {
        // Narrowed to bestTimes first, since bestStars uses the same stage ids as keys. The id
        // goes into the pattern unescaped, so it must hold no regex characters.
        const std::string times = Field(line, "bestTimes");
        std::smatch found;
        return std::regex_search(times, found, std::regex("\"" + stageId + "\":([-0-9.e+]+)"))
                   ? found[1].str()
                   : "<none>";
    }

    fs::path dir_, content_;
};

TEST_F(StageBestsSim, BestsSurviveARestartAndASlowerReplayLowersNothingNorMovesTheStory) {
    const auto first = States("until initialized\nhold 2.5\nuntil popup UIPopupWin 5\nstate\nquit\n");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(Field(first[0], "bestStars"), R"({"fixture-1":1})");
    EXPECT_EQ(Field(first[0], "starTotal"), "1");
    const std::string bestTimes = Field(first[0], "bestTimes");
    // With no time recorded, the later equality checks would compare nothing with nothing.
    ASSERT_NE(bestTimes, R"({})");

    // The 2 s wait before the same hold makes the replay slower than the first win.
    const auto second = States(
        "until initialized\nstate\n"
        "replay 1\nwait 2\nhold 2.5\nuntil popup UIPopupWin 5\nstate\nquit\n");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(Field(second[0], "bestStars"), R"({"fixture-1":1})") << "kept across the restart";
    EXPECT_EQ(Field(second[0], "bestTimes"), bestTimes) << "to the exact float";
    EXPECT_EQ(Field(second[1], "replay"), "true");
    EXPECT_EQ(Field(second[1], "bestTimes"), bestTimes) << "the slower replay keeps the quicker win";
    EXPECT_EQ(Field(second[1], "saved"), R"({"currentStageIndex":2,"fakeStageIndex":1})");

    // A fresh run shows what the replay left on disk, not just in its own memory.
    const auto third = States("until initialized\nstate\n");
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(Field(third[0], "bestStars"), R"({"fixture-1":1})");
    EXPECT_EQ(Field(third[0], "bestTimes"), bestTimes);
    EXPECT_EQ(Field(third[0], "saved"), R"({"currentStageIndex":2,"fakeStageIndex":1})");
    EXPECT_EQ(Field(third[0], "stage"), "2") << "the story goes on where it was";
    EXPECT_NE(third[0].find(R"("level":"LEVEL 2")"), std::string::npos) << third[0];
}

TEST_F(StageBestsSim, ReplayRefusesWhatCannotBeReplayedNamingTheLine) {
    struct Refused {
        const char* script;
        const char* error;
    };
    const Refused refusals[] = {
        {"until initialized\nreplay 1\n", "line 2: replay 1: stage 1 has not been won yet\n"},
        {"until initialized\nreplay 3\n", "line 2: replay 3: the catalogue has no stage 3\n"},
        {"until initialized\nreplay 0\n",
         "line 2: replay takes a catalogue index from 1 to 1000000, not 0\n"},
        {"until initialized\nreplay\n", "line 2: replay takes a catalogue index\n"},
        {"until initialized\nhold 2.5\nuntil popup UIPopupWin 5\nreplay 1\n",
         "line 4: replay 1: a popup is shown (UIPopupWin)\n"},
    };
    for (const Refused& refused : refusals) {
        SCOPED_TRACE(refused.script);
        // Each case starts without a save, so a win in one can't make stage 1 replayable in
        // another.
        fs::remove_all(dir_ / "data");
        const auto result = Testing::RunSim(refused.script, Save());
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(refused.error), std::string::npos) << result.err;
    }
}

TEST_F(StageBestsSim, TwoCopiesOnOneSaveKeepTheBetterOfEachStage) {
    Testing::InteractiveSim quick(Save());
    quick.Send("until initialized\nstate\n");
    // Reading the line blocks until this copy has loaded the empty save; only then may the other
    // start.
    ASSERT_NE(quick.ReadLine().find(R"("bestStars":{})"), std::string::npos);

    // The other copy wins both stages, the first one slowly.
    const auto other = Testing::RunSim(
        "until initialized\nwait 2\nhold 2.5\nuntil popup UIPopupWin 5\nwait 1\ntap ButtonNextLevel\n"
        "until nopopup 5\nhold 2.5\nuntil popup UIPopupWin 5\nstate\nquit\n",
        Save());
    ASSERT_EQ(other.exitCode, 0) << other.err;
    // This copy saves last, knowing nothing of the other's wins, so a plain overwrite would drop
    // fixture-2.
    quick.Send("hold 2.5\nuntil popup UIPopupWin 5\nstate\nquit\n");
    const std::string quickWon = quick.ReadLine();
    EXPECT_EQ(quick.Finish(), 0);

    const auto merged = States("until initialized\nstate\n");
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(Field(merged[0], "bestStars"), R"({"fixture-1":1,"fixture-2":1})");
    const std::string quickTime = BestTime(quickWon, "fixture-1");
    EXPECT_LT(std::stod(quickTime), 2.5);
    EXPECT_GT(std::stod(BestTime(other.out, "fixture-1")), 3.5);  // it waited 2 s
    EXPECT_EQ(BestTime(merged[0], "fixture-1"), quickTime) << "stage 1's quicker win is this copy's";
    EXPECT_EQ(BestTime(merged[0], "fixture-2"), BestTime(other.out, "fixture-2"))
        << "stage 2 only the other won";
    // One win gives 2 and 1, as in the restart test; two give 1 and 2. The pair comes whole from
    // one copy: the larger of each field would be 2 and 2.
    EXPECT_EQ(Field(merged[0], "saved"), R"({"currentStageIndex":1,"fakeStageIndex":2})")
        << "the copy that won more decides the story";
}

}  // namespace
