#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine/FixtureContent.h"
#include "support/engine/SimProcess.h"

namespace {

namespace fs = std::filesystem;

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

INSTANTIATE_TEST_SUITE_P(GravloSim, GravloSimBadLine,
                         ::testing::Values(BadLine{"frames 1\n# a comment\n\njump\n",
                                                   "line 4: unknown command: jump\n"},
                                           BadLine{"wait soon\n", "line 1: bad seconds: soon\n"},
                                           BadLine{"frames 2.5\n", "line 1: frames takes a whole number\n"},
                                           BadLine{"until nothing\n", "line 1: unknown condition: nothing\n"},
                                           BadLine{"focus maybe\n", "line 1: focus takes lost or gained\n"}));

// Runs against fixture stages in a folder of the test's own, so several runs can share a save.
class GravloSimPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("gravlo-sim-play-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Testing::SimResult Run(const std::vector<std::string>& stages, const std::string& script) const {
        const fs::path content = Testing::FixtureContent(dir_, stages);
        return Testing::RunSim(script,
                               "--content " + content.string() + " --data-dir " + (dir_ / "data").string());
    }
    static std::vector<std::string> StateLines(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{\"frame\"", 0) == 0) lines.push_back(line);
        return lines;
    }
    static bool Has(const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
    }

    fs::path dir_;
};

TEST_F(GravloSimPlay, AWinIsSavedAndTheNextLaunchStartsAtStageTwo) {
    const std::vector<std::string> stages{Testing::kStraightWinPieces, Testing::kStarThenHazardPieces};
    const auto first = Run(stages, "until initialized\nhold 2.5\nuntil popup UIPopupWin 5\nstate\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto won = StateLines(first.out);
    ASSERT_EQ(won.size(), 1u) << first.out;
    EXPECT_TRUE(Has(won[0], R"("saved":{"currentStageIndex":2,"fakeStageIndex":1})")) << won[0];
    EXPECT_TRUE(Has(won[0], R"("popups":["UIPopupWin"])")) << won[0];

    const auto second = Run(stages, "until initialized\nstate\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto relaunched = StateLines(second.out);
    ASSERT_EQ(relaunched.size(), 1u) << second.out;
    EXPECT_TRUE(Has(relaunched[0], R"("level":"LEVEL 2")")) << relaunched[0];
    EXPECT_TRUE(Has(relaunched[0], R"("stage":2)")) << relaunched[0];
}

TEST_F(GravloSimPlay, NextLevelReachesStageTwoWhoseLossTheRestartButtonUndoes) {
    // A popup takes no taps while it animates in, so the script waits for it as a player would.
    const std::vector<std::string> stages{Testing::kStraightWinPieces, Testing::kStarThenHazardPieces};
    const auto result = Run(stages,
                            "until initialized\nhold 2.5\nuntil popup UIPopupWin 5\n"
                            "wait 1\ntap ButtonNextLevel\nuntil nopopup 5\nuntil stage 2 1\nstate\n"
                            "hold 2\nuntil popup UIPopupDefeat 5\nstate\n"
                            "wait 1\ntap ButtonRestart\nuntil nopopup 5\nstate\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto states = StateLines(result.out);
    ASSERT_EQ(states.size(), 3u) << result.out;
    EXPECT_TRUE(Has(states[0], R"("level":"LEVEL 2","stars":"0 x","stage":2)")) << states[0];
    EXPECT_TRUE(Has(states[1], R"("stars":"1 x")")) << states[1];
    EXPECT_TRUE(Has(states[1], R"("inputBlocked":true)")) << states[1];
    EXPECT_TRUE(Has(states[1], R"("popups":["UIPopupDefeat"])")) << states[1];
    EXPECT_TRUE(Has(states[2], R"("level":"LEVEL 2","stars":"0 x","stage":2)")) << states[2];
    EXPECT_TRUE(Has(states[2], R"("ball":[0,0,0])")) << states[2];
    EXPECT_TRUE(Has(states[2], R"("inputBlocked":false)")) << states[2];
    EXPECT_TRUE(Has(states[2], R"("saved":{"currentStageIndex":2,"fakeStageIndex":1})")) << states[2];
}

TEST_F(GravloSimPlay, ASkinChosenInThePopupIsWornAfterARestartOfTheProgram) {
    // Each fixture win with its one star fills the collecting bar by 0.14 + 0.04.
    const std::string win = "hold 2.5\nuntil popup UIPopupWin 5\n";
    const std::string next = "wait 1.5\ntap ButtonNextLevel\nuntil nopopup 5\n";
    const std::vector<std::string> stages(3, Testing::kStraightWinPieces);
    const auto first = Run(stages, "until initialized\n" + win + next + win + "state\n" + next +
                                       "wait 0.5\ntap ButtonSkins\nwait 1\ntap Skin_bskin_mint\n"
                                       "tap ButtonCloseSkins\nuntil nopopup 5\nstate\n" +
                                       win + "state\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto states = StateLines(first.out);
    ASSERT_EQ(states.size(), 3u) << first.out;
    EXPECT_TRUE(Has(states[0], R"("progress":0.36)")) << states[0];
    EXPECT_TRUE(Has(states[1], R"("skin":{"selected":"bskin_mint","worn":"bskin_mint")")) << states[1];
    EXPECT_TRUE(Has(states[2], R"("saved":{"currentStageIndex":1,"fakeStageIndex":3})")) << states[2];

    const auto second = Run(stages, "until initialized\nstate\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto relaunched = StateLines(second.out);
    ASSERT_EQ(relaunched.size(), 1u) << second.out;
    EXPECT_TRUE(Has(relaunched[0], R"("skin":{"selected":"bskin_mint","worn":"bskin_mint")"))
        << relaunched[0];
}

TEST_F(GravloSimPlay, AFullBarsSkinIsTakenForAVideoEquippedAndTheJournalHoldsTheWholeRun) {
    // Six one-star wins fill the bar (6 × 0.18); the summary then offers the collected skin.
    const std::string win = "hold 2.5\nuntil popup UIPopupWin 5\n";
    const std::string next = "wait 1.5\ntap ButtonNextLevel\nuntil nopopup 5\n";
    std::string script = "until initialized\n";
    for (int stage = 1; stage <= 5; ++stage) script += win + next;
    script +=
        "hold 2.5\nuntil popup UIPopupSummary 5\nwait 1\ntap ButtonGetForAd\nwait 2.5\n"
        "tap ButtonEquip\nwait 2.5\ntap ButtonNextLevel\nuntil nopopup 5\nstate\n";
    const auto result = Run(std::vector<std::string>(6, Testing::kStraightWinPieces), script);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto states = StateLines(result.out);
    ASSERT_EQ(states.size(), 1u) << result.out;
    const std::string selectedKey = R"("selected":")";
    const std::size_t at = states[0].find(selectedKey);
    ASSERT_NE(at, std::string::npos) << states[0];
    const std::string skin = states[0].substr(
        at + selectedKey.size(), states[0].find('"', at + selectedKey.size()) - at - selectedKey.size());
    EXPECT_NE(skin, "bskin_default");
    EXPECT_TRUE(Has(states[0], R"("worn":")" + skin + "\"")) << states[0];

    std::vector<std::string> expected{R"({"sdk":"metrics2","call":"init"})"};
    const auto started = [&](int index, int id) {
        expected.push_back(R"({"sdk":"metrics","event":"stage_start","params":{"stage_index":)" +
                           std::to_string(index) + R"(,"stage_id":"stage_)" + std::to_string(id) + R"("}})");
        expected.push_back(R"({"sdk":"publisher","report":"level_start","level":)" + std::to_string(index) +
                           "}");
    };
    for (int index = 0; index < 6; ++index) {
        started(index, index + 1);
        expected.push_back(R"({"sdk":"metrics","event":"stage_complete","params":{"stage_index":)" +
                           std::to_string(index) + R"(,"stage_id":"stage_)" + std::to_string(index + 1) +
                           R"(","stage_count":1}})");
        expected.push_back(R"({"sdk":"publisher","report":"level_finish","won":true,"score":)" +
                           std::to_string(index) + "}");
    }
    expected.push_back(R"({"sdk":"metrics","event":"summary_results","params":{"ad_result":"ad_success",)"
                       R"("skin_equipped":true,"skin_id":")" +
                       skin + R"("}})");
    started(6, 1);  // the catalogue begins again while the level count goes on
    std::ifstream journal(dir_ / "data" / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(journal, line);) lines.push_back(line);
    EXPECT_EQ(lines, expected);
}

TEST(GravloSimAutoplay, WinsTheWholeCatalogueAndRoundAgainAndReportsItsSpeed) {
    const auto result = Testing::RunSim("", "--autoplay 20 --report");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind(R"({"won":20,"lost":)", 0), 0u) << result.out;
    // The bot plans each attempt on the hazards as they will move, so it should hardly ever lose.
    const auto lost = std::stoi(result.out.substr(result.out.find(R"("lost":)") + 7));
    EXPECT_LE(lost, 3) << result.out;
    EXPECT_NE(result.out.find(R"("speedup":)"), std::string::npos) << result.out;
}

// Eight wins fill the skin bar at least once; with no video to be had the bot declines the offer.
class GravloSimAutoplayWithoutVideos : public ::testing::TestWithParam<const char*> {};

TEST_P(GravloSimAutoplayWithoutVideos, DeclinesTheOfferedSkinAndPlaysOn) {
    const auto result = Testing::RunSim("", std::string("--autoplay 8 --report --ads ") + GetParam());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind(R"({"won":8,)", 0), 0u) << result.out;
}

INSTANTIATE_TEST_SUITE_P(GravloSim, GravloSimAutoplayWithoutVideos,
                         ::testing::Values("never", "fail", "skip"));

TEST(GravloSimAutoplay, NeedsAWholePositiveNumberOfStages) {
    const auto result = Testing::RunSim("", "--autoplay -2");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--autoplay takes a number of stages"), std::string::npos) << result.err;
}

}  // namespace
