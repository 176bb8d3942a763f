/*
 * Drives gravlo-sim as a separate program and checks what a script or a command line gets back:
 * exit code, state lines, error text, saved files. Parameterised tests hold the refused script
 * lines and flags with their exact messages. GravloSimPlay builds small fixture catalogues and
 * keeps one data folder per test, so that a later launch finds what an earlier one saved. The last
 * tests let the bot play the default catalogue and read its one-line report.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

// A script whose last line is refused, and the exact text that standard error has to end with,
// newline included.
struct BadLine {
    std::string script;
    std::string message;
};

class GravloSimBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(GravloSimBadLine, ExitsOneNamingTheLine) {
    const auto result = Testing::RunSim(GetParam().script);
    EXPECT_EQ(result.exitCode, 1);
    // After what the game logged while the lines before it ran.
    const std::string& message = GetParam().message;
    // The size is compared first because a message longer than the error text would wrap the
    // subtraction round and make substr throw. In that case the empty string stands in and the
    // comparison fails with the whole error text shown.
    EXPECT_EQ(
        result.err.size() >= message.size() ? result.err.substr(result.err.size() - message.size()) : "",
        message)
        << result.err;
}

// Shared by the wait and hold rows, which put the command's name in front and the refused word
// behind. The word comes back as it was typed: 1e999, too large for a double, is quoted as 1e999.
constexpr const char* kWaitBounds = " takes seconds from 0 to 3600, not ";
// Holds the command's name as well, so the rows add just the line prefix and the refused word.
// 1000001 is the first count too many, and 1e3 is refused although its value is a whole number in
// range.
constexpr const char* kFrameCountBounds = "frames takes a whole number from 0 to 1000000, not ";

INSTANTIATE_TEST_SUITE_P(
    GravloSim, GravloSimBadLine,
    ::testing::Values(BadLine{"frames 1\n# a comment\n\njump\n", "line 4: unknown command: jump\n"},
                      BadLine{"until nothing\n", "line 1: unknown condition: nothing\n"},
                      BadLine{"focus maybe\n", "line 1: focus takes lost or gained\n"},
                      BadLine{"state now\n", "line 1: state takes no arguments\n"},
                      BadLine{"quit 0\n", "line 1: quit takes no arguments\n"},
                      BadLine{"pause 1\n", "line 1: pause takes no arguments\n"},
                      BadLine{"resume please\n", "line 1: resume takes no arguments\n"},
                      BadLine{"frames\n", "line 1: frames takes a whole number\n"},
                      BadLine{"wait\n", "line 1: wait takes a number of seconds\n"},
                      BadLine{"press 1 2\n", "line 1: too many arguments\n"},
                      // A line quoted back cannot drive the terminal.
                      BadLine{"jump\x1B[2J\n", "line 1: unknown command: jump\\x1B[2J\n"}));

// Every number of a command has bounds; outside them, not finite, or with anything after it, the line
// is refused before it runs.
INSTANTIATE_TEST_SUITE_P(
    GravloSimNumbers, GravloSimBadLine,
    ::testing::Values(
        BadLine{"frames 1\nwait 1\nwait 1e300\n", "line 3: wait" + std::string(kWaitBounds) + "1e300\n"},
        BadLine{"wait soon\n", "line 1: wait" + std::string(kWaitBounds) + "soon\n"},
        BadLine{"wait inf\n", "line 1: wait" + std::string(kWaitBounds) + "inf\n"},
        BadLine{"wait 1e999\n", "line 1: wait" + std::string(kWaitBounds) + "1e999\n"},
        BadLine{"wait 3600.5\n", "line 1: wait" + std::string(kWaitBounds) + "3600.5\n"},
        BadLine{"wait 2s\n", "line 1: wait" + std::string(kWaitBounds) + "2s\n"},
        BadLine{"hold nan\n", "line 1: hold" + std::string(kWaitBounds) + "nan\n"},
        BadLine{"hold -1\n", "line 1: hold" + std::string(kWaitBounds) + "-1\n"},
        BadLine{"frames 2.5\n", "line 1: " + std::string(kFrameCountBounds) + "2.5\n"},
        BadLine{"frames inf\n", "line 1: " + std::string(kFrameCountBounds) + "inf\n"},
        BadLine{"frames 1e3\n", "line 1: " + std::string(kFrameCountBounds) + "1e3\n"},
        BadLine{"frames 3x\n", "line 1: " + std::string(kFrameCountBounds) + "3x\n"},
        BadLine{"frames 1000001\n", "line 1: " + std::string(kFrameCountBounds) + "1000001\n"},
        BadLine{"frames 2147483647\n", "line 1: " + std::string(kFrameCountBounds) + "2147483647\n"},
        BadLine{"frames -1\n", "line 1: " + std::string(kFrameCountBounds) + "-1\n"},
        BadLine{"until initialized -inf\n",
                "line 1: until takes a timeout in seconds from 0 to 3600, not -inf\n"},
        BadLine{"until nopopup 1e9\n", "line 1: until takes a timeout in seconds from 0 to 3600, not 1e9\n"},
        BadLine{"until stage 0 1\n",
                "line 1: until stage takes a catalogue index from 1 to 1000000, not 0\n"},
        BadLine{"until stage 1e30 1\n",
                "line 1: until stage takes a catalogue index from 1 to 1000000, not 1e30\n"},
        BadLine{"until stage nan 1\n",
                "line 1: until stage takes a catalogue index from 1 to 1000000, not nan\n"},
        BadLine{"press 1e30\n", "line 1: press takes a finger from 0 to 9, not 1e30\n"},
        BadLine{"release 10\n", "line 1: release takes a finger from 0 to 9, not 10\n"}));

TEST(GravloSim, TakesEveryNumberAtTheEdgesOfItsBounds) {
    // Mixes lower and upper ends: no frames, no seconds, finger 9, the full hour as a timeout,
    // catalogue index 1, the shortest frame and the largest seed. The zero timeouts leave no time
    // for waiting, so those conditions have to hold already when they are asked.
    const auto result = Testing::RunSim(
        "frames 0\nwait 0\nhold 0\npress 9\nrelease 9\nuntil initialized 3600\nuntil stage 1 0\n"
        "until nopopup 0\nstate\n",
        "--dt 0.001 --seed 4294967295");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\"game\":\"Initialized\""), std::string::npos) << result.out;
}

TEST(GravloSim, AnHoursWaitIsTheLongestAndRunsAtTheLongestFrame) {
    const auto result = Testing::RunSim("wait 3600\nstate\n", "--dt 1");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // 3600 seconds at one second a frame are 3600 frames, which the state line's counter has to
    // show exactly.
    EXPECT_NE(result.out.find("\"frame\":3600,"), std::string::npos) << result.out;
}

// Arguments as they would be typed in a shell, and the message without the program's name before
// it or the usage text after it.
struct BadFlag {
    const char* arguments;
    const char* message;
};

class GravloSimBadFlag : public ::testing::TestWithParam<BadFlag> {};

TEST_P(GravloSimBadFlag, ExitsTwoNamingTheFlagAndItsBounds) {
    const auto result = Testing::RunSim("state\n", GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2);
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before the message, and the usage has to follow on the next line.
    EXPECT_EQ(result.err.rfind(std::string("gravlo-sim: ") + GetParam().message + "\nusage: gravlo-sim", 0),
              0u)
        << result.err;
    // The script asks for a state line; empty output shows that a refused flag stops the program
    // before the script runs.
    EXPECT_EQ(result.out, "");
}

// 4294967296 is 2 to the power of 32, one more than the largest seed. The last row relies on the
// arguments passing through a shell: printf turns \033 into a real escape byte, which the message
// has to show as the four characters \x1B.
INSTANTIATE_TEST_SUITE_P(
    GravloSim, GravloSimBadFlag,
    ::testing::Values(
        BadFlag{"--dt inf", "--dt takes seconds from 0.001 to 1, not inf"},
        BadFlag{"--dt nan", "--dt takes seconds from 0.001 to 1, not nan"},
        BadFlag{"--dt 0", "--dt takes seconds from 0.001 to 1, not 0"},
        BadFlag{"--dt 1e-9", "--dt takes seconds from 0.001 to 1, not 1e-9"},
        BadFlag{"--dt 1.5", "--dt takes seconds from 0.001 to 1, not 1.5"},
        BadFlag{"--dt 0.02x", "--dt takes seconds from 0.001 to 1, not 0.02x"},
        BadFlag{"--dt", "--dt needs a value"},
        BadFlag{"--seed -1", "--seed takes a whole number from 0 to 4294967295, not -1"},
        BadFlag{"--seed 4294967296", "--seed takes a whole number from 0 to 4294967295, not 4294967296"},
        BadFlag{"--seed 7x", "--seed takes a whole number from 0 to 4294967295, not 7x"},
        BadFlag{"--autoplay 1e3", "--autoplay takes a number of stages from 1 to 1000, not 1e3"},
        BadFlag{"--autoplay 3x", "--autoplay takes a number of stages from 1 to 1000, not 3x"},
        BadFlag{"--autoplay 0", "--autoplay takes a number of stages from 1 to 1000, not 0"},
        BadFlag{"--autoplay -2", "--autoplay takes a number of stages from 1 to 1000, not -2"},
        BadFlag{"--autoplay 1001", "--autoplay takes a number of stages from 1 to 1000, not 1001"},
        BadFlag{"--stage-check --stage-report", "--stage-check is a run of its own"},
        BadFlag{"--stage-check --autoplay 3", "--stage-check is a run of its own"},
        // An argument quoted back cannot drive the terminal.
        BadFlag{"--ads \"$(printf 'x\\033[2J')\"", "unknown --ads mode x\\x1B[2J"}));

// Runs against fixture stages in a folder of the test's own, so several runs can share a save.
class GravloSimPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel tests apart. What an earlier process with the
        // same id may have left is removed first, because an old save would change where the game
        // starts.
        dir_ = fs::temp_directory_path() / ("gravlo-sim-play-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Calls within one test share the data folder, so a second call acts as a relaunch on the save
    // of the first. A test that needs a fresh save must not call this twice.
    Testing::SimResult Run(const std::vector<std::string>& stages, const std::string& script) const {
        const fs::path content = Testing::FixtureContent(dir_, stages);
        return Testing::RunSim(script,
                               "--content " + content.string() + " --data-dir " + (dir_ / "data").string());
    }
    // Keeps the lines printed by the state command, known by their first key, in the order the
    // script asked for them. Other output is dropped, so the tests can count states and index
    // them.
    static std::vector<std::string> StateLines(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{\"frame\"", 0) == 0) lines.push_back(line);
        return lines;
    }
    // A plain text search, so the parts looked for depend on the order of keys and the spacing of
    // the printed JSON.
    static bool Has(const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
    }

    fs::path dir_;
};

TEST_F(GravloSimPlay, AMissingKeyTextsFileStopsTheStartNamingIt) {
    const fs::path content = Testing::FixtureContent(dir_, {Testing::kStraightWinPieces});
    // Removed after the fixture is built, so this is the one change to a folder the other tests
    // start from.
    fs::remove(content / "data" / "storage.json");
    const auto result = Testing::RunSim(
        "until initialized 2\n", "--content " + content.string() + " --data-dir " + (dir_ / "data").string());
    EXPECT_EQ(result.exitCode, 1);
    // Compared as a prefix: the message must come first and name the full path, while what follows
    // it is left open.
    EXPECT_EQ(result.err.rfind("gravlo-sim: Storage key texts " +
                                   (content / "data" / "storage.json").string() + ": cannot open the file",
                               0),
              0u)
        << result.err;
}

TEST_F(GravloSimPlay, AStageNameWithControlCharactersIsLoggedEscaped) {
    const fs::path content =
        Testing::FixtureContent(dir_, {Testing::kStraightWinPieces, Testing::kStraightWinPieces});
    const fs::path stage = content / "data" / "stages" / "stage1.json";
    std::ifstream in(stage);
    std::string json(std::istreambuf_iterator<char>(in), {});
    // The same path is opened for writing below, so the reader is closed first.
    in.close();
    const std::string plain = R"("name": "Fixture 1")";
    // Without this check a changed fixture format would send npos into replace, which throws
    // instead of saying what is wrong.
    ASSERT_NE(json.find(plain), std::string::npos) << json;
    // In this raw string the backslashes belong to the JSON. Once the file is parsed, the name
    // holds a real newline, an escape byte and a single backslash.
    json.replace(json.find(plain), plain.size(), R"("name": "Fixture\n1\u001b[2J\\")");
    std::ofstream(stage) << json;

    const auto result =
        Testing::RunSim("until initialized\nhold 2.5\nuntil popup UIPopupWin 5\n",
                        "--content " + content.string() + " --data-dir " + (dir_ / "data").string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The newline becomes \x0A, the escape byte \x1B and the backslash is doubled, so a backslash
    // in the name cannot be mistaken for the start of an escape. The entry therefore stays on one
    // line.
    EXPECT_NE(result.err.find("[info] STAGE Fixture\\x0A1\\x1B[2J\\\\ IS COMPLETED\n"), std::string::npos)
        << result.err;
    // Looks at the whole error text, so the raw byte may not turn up in another log line either.
    EXPECT_EQ(result.err.find('\x1B'), std::string::npos) << result.err;
}

TEST_F(GravloSimPlay, AWinIsSavedAndTheNextLaunchStartsAtStageTwo) {
    const std::vector<std::string> stages{Testing::kStraightWinPieces, Testing::kStarThenHazardPieces};
    // The state is asked for while the win popup is still open, which shows that the progress is
    // already recorded before the player moves on.
    const auto first = Run(stages, "until initialized\nhold 2.5\nuntil popup UIPopupWin 5\nstate\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto won = StateLines(first.out);
    ASSERT_EQ(won.size(), 1u) << first.out;
    // Both numbers have gone up by one from the 1 and 0 of a save without a win.
    EXPECT_TRUE(Has(won[0], R"("saved":{"currentStageIndex":2,"fakeStageIndex":1})")) << won[0];
    EXPECT_TRUE(Has(won[0], R"("popups":["UIPopupWin"])")) << won[0];

    // A new process on the same data folder: it plays nothing, so level 2 can come only from the
    // save.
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
    // Three states are taken: on arrival at stage 2, under the defeat popup, and after the
    // restart. Waiting for no popup and then for stage 2 makes sure the first one does not
    // describe stage 1.
    const auto result = Run(stages,
                            "until initialized\nhold 2.5\nuntil popup UIPopupWin 5\n"
                            "wait 1\ntap ButtonNextLevel\nuntil nopopup 5\nuntil stage 2 1\nstate\n"
                            "hold 2\nuntil popup UIPopupDefeat 5\nstate\n"
                            "wait 1\ntap ButtonRestart\nuntil nopopup 5\nstate\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto states = StateLines(result.out);
    ASSERT_EQ(states.size(), 3u) << result.out;
    EXPECT_TRUE(Has(states[0], R"("level":"LEVEL 2","stars":"0 x","stage":2)")) << states[0];
    // The star lies before the hazard, so the losing hold has collected it; this gives the restart
    // something to undo.
    EXPECT_TRUE(Has(states[1], R"("stars":"1 x")")) << states[1];
    EXPECT_TRUE(Has(states[1], R"("inputBlocked":true)")) << states[1];
    EXPECT_TRUE(Has(states[1], R"("popups":["UIPopupDefeat"])")) << states[1];
    EXPECT_TRUE(Has(states[2], R"("level":"LEVEL 2","stars":"0 x","stage":2)")) << states[2];
    // The restart puts the ball back at the origin and the stars back to 0, but the saved progress
    // below is still that of the first win: a loss takes nothing away.
    EXPECT_TRUE(Has(states[2], R"("ball":[0,0,0])")) << states[2];
    EXPECT_TRUE(Has(states[2], R"("inputBlocked":false)")) << states[2];
    EXPECT_TRUE(Has(states[2], R"("saved":{"currentStageIndex":2,"fakeStageIndex":1})")) << states[2];
}

TEST_F(GravloSimPlay, ACopyStartedBeforeAnotherWonNeverSavesLessProgressOverIt) {
    const fs::path content =
        Testing::FixtureContent(dir_, std::vector<std::string>(2, Testing::kStraightWinPieces));
    const std::string save = "--content " + content.string() + " --data-dir " + (dir_ / "data").string();
    // This copy stays open while another one plays on the same folder, so its lines are sent one
    // batch at a time.
    Testing::InteractiveSim first(save);
    first.Send("until initialized\nstate\n");
    // Reading the answer is also what fixes the order: the first copy has loaded the save without
    // a win before the second one starts. Without it the first might load the second's win and the
    // test would prove nothing.
    EXPECT_TRUE(Has(first.ReadLine(), R"("saved":{"currentStageIndex":1,"fakeStageIndex":0})"));

    // The quit ends this copy before the first one is told to, so the older progress is the last
    // to be saved.
    const auto second =
        Testing::RunSim("until initialized\nhold 2.5\nuntil popup UIPopupWin 5\nquit\n", save);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    first.Send("quit\n");  // saves what it loaded before the other copy's win
    // The copy with the older progress has to end normally too; giving way to the newer save is no
    // error for it.
    EXPECT_EQ(first.Finish(), 0);

    const auto third = Testing::RunSim("until initialized\nstate\n", save);
    ASSERT_EQ(third.exitCode, 0) << third.err;
    const auto states = StateLines(third.out);
    ASSERT_EQ(states.size(), 1u) << third.out;
    // Had the first copy's save replaced the second's, this launch would be back at level 1 with 1
    // and 0.
    EXPECT_TRUE(Has(states[0], R"("level":"LEVEL 2")")) << states[0];
    EXPECT_TRUE(Has(states[0], R"("saved":{"currentStageIndex":2,"fakeStageIndex":1})")) << states[0];
}

TEST_F(GravloSimPlay, ASkinChosenInThePopupIsWornAfterARestartOfTheProgram) {
    // Each fixture win with its one star fills the collecting bar by 0.17 + 0.02.
    const std::string win = "hold 2.5\nuntil popup UIPopupWin 5\n";
    // The wait lets the popup finish animating in before the tap, and waiting for no popup keeps
    // the following hold from starting under one that is still closing.
    const std::string next = "wait 1.5\ntap ButtonNextLevel\nuntil nopopup 5\n";
    const std::vector<std::string> stages(3, Testing::kStraightWinPieces);
    // The states fall after the second win, after the skin is chosen on the third stage, and after
    // the third win.
    const auto first = Run(stages, "until initialized\n" + win + next + win + "state\n" + next +
                                       "wait 0.5\ntap ButtonSkins\nwait 1\ntap Skin_bskin_mint\n"
                                       "tap ButtonCloseSkins\nuntil nopopup 5\nstate\n" +
                                       win + "state\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto states = StateLines(first.out);
    ASSERT_EQ(states.size(), 3u) << first.out;
    // Two wins of 0.19 each make 0.38.
    EXPECT_TRUE(Has(states[0], R"("progress":0.38)")) << states[0];
    // The skin has to be both selected and worn as soon as the popup is closed, without a new
    // stage or launch in between.
    EXPECT_TRUE(Has(states[1], R"("skin":{"selected":"bskin_mint","worn":"bskin_mint")")) << states[1];
    // After the third of three stages the catalogue index goes back to 1, while the other number
    // counts on to 3.
    EXPECT_TRUE(Has(states[2], R"("saved":{"currentStageIndex":1,"fakeStageIndex":3})")) << states[2];

    const auto second = Run(stages, "until initialized\nstate\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto relaunched = StateLines(second.out);
    ASSERT_EQ(relaunched.size(), 1u) << second.out;
    // Worn is checked besides selected: the new process must put the saved skin on the ball, not
    // just remember the choice.
    EXPECT_TRUE(Has(relaunched[0], R"("skin":{"selected":"bskin_mint","worn":"bskin_mint")"))
        << relaunched[0];
}

TEST_F(GravloSimPlay, AFullBarsSkinIsTakenForAVideoEquippedAndTheJournalHoldsTheWholeRun) {
    // Six one-star wins fill the bar (6 × 0.19); the summary then offers the collected skin.
    const std::string win = "hold 2.5\nuntil popup UIPopupWin 5\n";
    const std::string next = "wait 1.5\ntap ButtonNextLevel\nuntil nopopup 5\n";
    std::string script = "until initialized\n";
    // Five wins make 5 × 0.19 = 0.95, just short of a full bar, so these end in the ordinary win
    // popup. The sixth passes 1 and is written out below, because it brings the summary popup
    // instead.
    for (int stage = 1; stage <= 5; ++stage) script += win + next;
    script +=
        "hold 2.5\nuntil popup UIPopupSummary 5\nwait 1\ntap ButtonGetForAd\nwait 2.5\n"
        "tap ButtonEquip\nwait 2.5\ntap ButtonNextLevel\nuntil nopopup 5\nstate\n";
    const auto result = Run(std::vector<std::string>(6, Testing::kStraightWinPieces), script);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto states = StateLines(result.out);
    ASSERT_EQ(states.size(), 1u) << result.out;
    // The key runs up to and including the opening quote of the value, so the value begins right
    // after it.
    const std::string selectedKey = R"("selected":")";
    const std::size_t at = states[0].find(selectedKey);
    ASSERT_NE(at, std::string::npos) << states[0];
    // Takes the text up to the next quote: from "selected":"bskin_mint" it would cut bskin_mint.
    // The name is read from the state because the test does not fix which skin the summary offers,
    // and the journal has to name the same one.
    const std::string skin = states[0].substr(
        at + selectedKey.size(), states[0].find('"', at + selectedKey.size()) - at - selectedKey.size());
    EXPECT_NE(skin, "bskin_default");
    EXPECT_TRUE(Has(states[0], R"("worn":")" + skin + "\"")) << states[0];

    // The journal is expected line by line, in order, beginning with the one entry written before
    // a stage starts.
    std::vector<std::string> expected{R"({"sdk":"metrics2","call":"init"})"};
    // A start writes two entries, one for each receiver. The index counts levels from 0 and goes
    // on growing; the id names the catalogue's stage and counts from 1.
    const auto started = [&](int index, int id) {
        expected.push_back(R"({"sdk":"metrics","event":"stage_start","params":{"stage_index":)" +
                           std::to_string(index) + R"(,"stage_id":"stage_)" + std::to_string(id) + R"("}})");
        expected.push_back(R"({"sdk":"publisher","report":"level_start","level":)" + std::to_string(index) +
                           "}");
    };
    // Each stage gives four entries: its two start entries, then its completion and its finish.
    // For the first stage index and score are 0 while the id is stage_1.
    for (int index = 0; index < 6; ++index) {
        started(index, index + 1);
        expected.push_back(R"({"sdk":"metrics","event":"stage_complete","params":{"stage_index":)" +
                           std::to_string(index) + R"(,"stage_id":"stage_)" + std::to_string(index + 1) +
                           R"(","stage_count":1}})");
        expected.push_back(R"({"sdk":"publisher","report":"level_finish","won":true,"score":)" +
                           std::to_string(index) + "}");
    }
    // The summary's entry comes after the sixth finish and before the next start, since the video
    // and the equipping happen while its popup is open.
    expected.push_back(R"({"sdk":"metrics","event":"summary_results","params":{"ad_result":"ad_success",)"
                       R"("skin_equipped":true,"skin_id":")" +
                       skin + R"("}})");
    started(6, 1);  // the catalogue begins again while the level count goes on
    // One JSON object a line, kept in the data folder beside the save.
    std::ifstream journal(dir_ / "data" / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(journal, line);) lines.push_back(line);
    // Comparing the whole lists also catches an entry that is written twice, left out or out of
    // order.
    EXPECT_EQ(lines, expected);
}

TEST_F(GravloSimPlay, StageReportMeasuresEveryStageAndPutsItsTableIntoADocument) {
    const fs::path content =
        Testing::FixtureContent(dir_, {Testing::kStraightWinPieces, Testing::kStarThenHazardPieces});
    const fs::path doc = dir_ / "curve.md";
    // Text before, between and after the markers: the middle must be replaced and the two ends
    // must stay.
    std::ofstream(doc)
        << "# Curve\n<!-- stage-report: begin -->\nold table\n<!-- stage-report: end -->\nafter\n";
    const auto result =
        Testing::RunSim("", "--stage-report --content " + content.string() + " --docs " + doc.string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream out(result.out);
    // The report prints JSON and table lines to the same output, so they are told apart by how
    // they begin. A table line has to open with a bar and a space to be counted.
    std::vector<std::string> json, table;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("{", 0) == 0) json.push_back(line);
        if (line.rfind("| ", 0) == 0) table.push_back(line);
    }
    ASSERT_EQ(json.size(), 2u) << result.out;
    // The straight stage: a plain hold wins from any start. The hazard across the second one's way
    // leaves no win at all: the ball keeps its margin of 0.15 from the hazard's top edge, 2.25 down.
    EXPECT_TRUE(Has(json[0], R"("index":1,"id":"fixture-1","name":"Fixture 1","label":"easy","won":true)"))
        << json[0];
    EXPECT_TRUE(Has(json[0], R"("holdShare":1,)")) << json[0];
    EXPECT_TRUE(Has(json[0], R"("stars":1,"starsReachable":1,"starsNeedingWait":0)")) << json[0];
    // A stage that cannot be won is a finding and not a failure of the report, which still exits
    // 0.
    EXPECT_TRUE(Has(json[1], R"("won":false)")) << json[1];
    // What the stages are made of: the first only a wall beside the way (scenery), the second a bar.
    EXPECT_TRUE(Has(json[0], R"("motifs":[],"scenery":["pieces[1]: scenery)")) << json[0];
    EXPECT_TRUE(Has(json[1], R"("motifs":["static/bar"]})")) << json[1];
    ASSERT_EQ(table.size(), 3u) << result.out;  // the head and a row a stage
    EXPECT_TRUE(Has(table[2], "| 2 | Fixture 2 | easy | not won (1.7 down) |")) << table[2];

    std::ifstream written(doc);
    const std::string text(std::istreambuf_iterator<char>(written), {});
    // Anchored at the start of the document: the heading and the begin marker are kept, and the
    // table's head follows after one blank line.
    EXPECT_EQ(text.rfind("# Curve\n<!-- stage-report: begin -->\n\n" + table[0], 0), 0u) << text;
    EXPECT_EQ(text.find("old table"), std::string::npos) << text;
    // The last row, a blank line, the end marker and the text after it have to stand together, so
    // nothing is left between the new table and the marker.
    EXPECT_NE(text.find(table[2] + "\n\n<!-- stage-report: end -->\nafter\n"), std::string::npos) << text;
}

TEST_F(GravloSimPlay, StageReportRefusesADocumentWithoutItsMarkers) {
    const fs::path content =
        Testing::FixtureContent(dir_, {Testing::kStraightWinPieces, Testing::kStraightWinPieces});
    const fs::path doc = dir_ / "plain.md";
    std::ofstream(doc) << "# Nothing to replace\n";
    const auto result =
        Testing::RunSim("", "--stage-report --content " + content.string() + " --docs " + doc.string());
    EXPECT_EQ(result.exitCode, 1);
    // The message names both the document and the marker it lacks, so the reader knows which file
    // to mend and with what.
    EXPECT_NE(result.err.find(doc.string() + ": no \"<!-- stage-report: begin -->\""), std::string::npos)
        << result.err;
    std::ifstream kept(doc);
    // The document has to keep its old content to the last byte when it is refused.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "# Nothing to replace\n");
}

TEST_F(GravloSimPlay, StageCheckPrintsEveryBrokenRuleNamingTheStageAndExitsOne) {
    const fs::path content =
        Testing::FixtureContent(dir_, {Testing::kStraightWinPieces, Testing::kStarThenHazardPieces});
    const auto result = Testing::RunSim("", "--stage-check --content " + content.string());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    std::istringstream out(result.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    // Asks for the complete line, unlike the prefix search used below for the scenery rule, whose
    // wording after the comma is left open.
    const auto printed = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // A catalogue of two fixtures breaks the rule on size by itself, so this check could not pass
    // on them even if both stages were faultless.
    EXPECT_TRUE(printed("catalogue: shape: 2 stages; it holds 100")) << result.out;
    EXPECT_TRUE(printed("stage 2 (fixture-2): planner: not won; the ball gets no further than 1.7 down"))
        << result.out;
    EXPECT_TRUE(printed("stage 1 (fixture-1): shape: no description; every stage has one")) << result.out;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("stage 1 (fixture-1): scenery: pieces[1]: scenery, not a challenge", 0) == 0;
    })) << result.out;
    // The closing line counts the lines above it, so the summary itself is subtracted: five
    // printed lines would mean four broken rules. This holds only while each broken rule takes one
    // line.
    EXPECT_EQ(lines.back(), "stage check: " + std::to_string(lines.size() - 1) + " broken rules in 2 stages");
}

// The shipped catalogue, and round to its first stages again; the skin bar's pacing on it.
TEST(GravloSimAutoplay, WinsTheWholeCatalogueAndRoundAgainWithANewSkinEveryFourToSixWins) {
    const auto result = Testing::RunSim("", "--autoplay 42 --report");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind(R"({"won":42,"lost":)", 0), 0u) << result.out;
    // The bot plans each attempt on the hazards as they will move, so it should hardly ever lose.
    const auto lost = std::stoi(result.out.substr(result.out.find(R"("lost":)") + 7));
    EXPECT_LE(lost, 3) << result.out;
    EXPECT_NE(result.out.find(R"("speedup":)"), std::string::npos) << result.out;

    const std::string key = R"("winsPerSkin":[)";
    const std::size_t start = result.out.find(key);
    ASSERT_NE(start, std::string::npos) << result.out;
    // Takes what stands between the brackets: from [5,6,5] it keeps 5,6,5, which the loop splits
    // at the commas. An empty list gives no round of the loop and fails the count at the end.
    std::istringstream wins(
        result.out.substr(start + key.size(), result.out.find(']', start) - start - key.size()));
    int skins = 0;
    for (std::string count; std::getline(wins, count, ',');) {
        ++skins;
        EXPECT_GE(std::stoi(count), 4) << result.out;
        EXPECT_LE(std::stoi(count), 6) << result.out;
    }
    // If no skin takes more than 6 wins, 42 wins must bring at least 42 / 6 = 7 of them. This
    // catches a list that is too short even when its numbers are in range.
    EXPECT_GE(skins, 42 / 6) << result.out;
}

// The whole catalogue of a hundred stages, each won at its first attempt.
TEST(GravloSimAutoplay, WinsEveryStageOfTheHundredLosingNone) {
    const auto result = Testing::RunSim("", "--autoplay 100 --report");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The comma after the 0 belongs to the match and ends the number, so the count of lost
    // attempts has to be exactly zero.
    EXPECT_EQ(result.out.rfind(R"({"won":100,"lost":0,)", 0), 0u) << result.out;
}

// Eight wins fill the skin bar at least once; with no video to be had the bot declines the offer.
class GravloSimAutoplayWithoutVideos : public ::testing::TestWithParam<const char*> {};

// Reaching eight wins is the proof: a bot stuck at the offer could not play on to the last of
// them. The number of losses is left open.
TEST_P(GravloSimAutoplayWithoutVideos, DeclinesTheOfferedSkinAndPlaysOn) {
    const auto result = Testing::RunSim("", std::string("--autoplay 8 --report --ads ") + GetParam());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind(R"({"won":8,)", 0), 0u) << result.out;
}

// The three values go straight into --ads and run the same test, one launch for each.
INSTANTIATE_TEST_SUITE_P(GravloSim, GravloSimAutoplayWithoutVideos,
                         ::testing::Values("never", "fail", "skip"));

}  // namespace
