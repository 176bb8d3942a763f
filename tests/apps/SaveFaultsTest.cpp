// Nothing a player wins is lost: two copies on one save, a save folder that is read-only or full at
// start-up, and another process holding the save's lock during a win, each with real gravlo-sim runs.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/KeyValueStoreSqlite.h"
#include "support/engine/FixtureContent.h"
#include "support/engine/PrivateMount.h"
#include "support/engine/SimProcess.h"
#include "support/engine/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string kWin = "hold 2.5\nuntil popup UIPopupWin 5\n";
const std::string kNext = "wait 1.5\ntap ButtonNextLevel\nuntil nopopup 5\n";

bool Holds(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

std::vector<std::string> StateLinesOf(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"frame\"", 0) == 0) lines.push_back(line);
    return lines;
}

// The text of `key`'s value in a state line: `"key":"value"` or `"key":[...]`.
std::string ValueOf(const std::string& line, const std::string& key) {
    const std::string start = "\"" + key + "\":";
    const std::size_t at = line.find(start);
    if (at == std::string::npos) return "";
    const std::size_t from = at + start.size();
    const char close = line[from] == '[' ? ']' : line[from] == '"' ? '"' : ',';
    return line.substr(from, line.find(close, from + 1) - from + 1);
}

class SaveFaults : public ::testing::Test {
protected:
    std::string Arguments(const fs::path& data, int stages = 8) const {
        const fs::path content = Testing::FixtureContent(
            folder_.path(), std::vector<std::string>(stages, Testing::kStraightWinPieces));
        return "--content " + content.string() + " --data-dir " + data.string();
    }

    Testing::TemporaryFolder folder_{"gravlo-save-faults"};
};

TEST_F(SaveFaults, TwoCopiesOnOneSaveKeepEverySkinTheStagesWonAndTheMostRecentChoices) {
    const std::string save = Arguments(folder_.path() / "data");
    Testing::InteractiveSim first(save);
    first.Send("until initialized\nstate\n");
    const std::string loaded = first.ReadLine();
    ASSERT_TRUE(Holds(loaded, R"("saving":true)")) << loaded;

    // Meanwhile a second copy fills the bar, takes the skin for a video and wears it.
    std::string script = "until initialized\n";
    for (int stage = 1; stage <= 5; ++stage) script += kWin + kNext;
    script +=
        "hold 2.5\nuntil popup UIPopupSummary 5\nwait 1\ntap ButtonGetForAd\nwait 2.5\n"
        "tap ButtonEquip\nwait 2.5\ntap ButtonNextLevel\nuntil nopopup 5\nstate\nquit\n";
    const auto second = Testing::RunSim(script, save);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto secondStates = StateLinesOf(second.out);
    ASSERT_EQ(secondStates.size(), 1u) << second.out;
    const std::string wonSkin = ValueOf(secondStates[0], "selected");
    ASSERT_NE(wonSkin, "\"bskin_default\"") << secondStates[0];

    // The first copy, loaded before all that, wins once and quits: it saves over the second's records.
    first.Send(kWin + "state\nquit\n");
    const std::string firstWon = first.ReadLine();
    EXPECT_TRUE(Holds(firstWon, R"("saving":true)")) << firstWon;
    EXPECT_EQ(first.Finish(), 0);

    const auto third = Testing::RunSim("until initialized\nstate\n", save);
    ASSERT_EQ(third.exitCode, 0) << third.err;
    const auto states = StateLinesOf(third.out);
    ASSERT_EQ(states.size(), 1u) << third.out;
    // Stage progress: the copy that won more. Skins: the union. The worn skin: the second copy chose
    // it, the first left it alone. The bar: both moved it, and the first, saving last, decides.
    EXPECT_TRUE(Holds(states[0], R"("saved":{"currentStageIndex":7,"fakeStageIndex":6})")) << states[0];
    EXPECT_EQ(ValueOf(states[0], "unlocked"), ValueOf(secondStates[0], "unlocked")) << states[0];
    EXPECT_EQ(ValueOf(states[0], "selected"), wonSkin) << states[0];
    EXPECT_EQ(ValueOf(states[0], "progress"), ValueOf(firstWon, "progress")) << states[0];
}

// In a child with the save folder on a tmpfs of its own: start-up while the folder cannot be written,
// then a win once it can, then a fresh start that finds the win.
std::string PlayThroughAnUnwritableStart(const Testing::PrivateTmpfs& disk, const std::string& arguments,
                                         const std::function<bool()>& block,
                                         const std::function<bool()>& unblock) {
    if (!block()) return "cannot make the folder unwritable";
    Testing::InteractiveSim game(arguments);
    game.Send("until initialized\nstate\n");
    const std::string started = game.ReadLine();
    if (!Holds(started, R"("game":"Initialized")") || !Holds(started, R"("saving":false)")) {
        return "at start-up: " + started;
    }
    if (!unblock()) return "cannot make the folder writable again";
    game.Send(kWin + "state\nquit\n");
    const std::string won = game.ReadLine();
    if (!Holds(won, R"("saving":true)")) return "after the win: " + won;
    if (game.Finish() != 0) return "the run failed";
    const auto again = Testing::RunSim("until initialized\nstate\n", arguments);
    const auto states = StateLinesOf(again.out);
    if (states.size() != 1 || !Holds(states[0], R"("fakeStageIndex":1)")) return "relaunched: " + again.out;
    (void)disk;
    return "";
}

TEST_F(SaveFaults, AReadOnlyFolderAtStartUpPlaysWithoutSavingThenStoresTheWinOnceWritable) {
    const fs::path data = folder_.path() / "data";
    const std::string arguments = Arguments(data);
    const auto answer = Testing::PrivateTmpfs::Run(data, 4096, [&](const Testing::PrivateTmpfs& disk) {
        return PlayThroughAnUnwritableStart(
            disk, arguments, [&] { return disk.SetReadOnly(true); }, [&] { return disk.SetReadOnly(false); });
    });
    if (!answer) GTEST_SKIP() << "this machine does not let a test mount a file system";
    EXPECT_EQ(*answer, "");
}

TEST_F(SaveFaults, AFullFolderAtStartUpPlaysWithoutSavingThenStoresTheWinOnceThereIsRoom) {
    const fs::path data = folder_.path() / "data";
    const std::string arguments = Arguments(data);
    const auto answer = Testing::PrivateTmpfs::Run(data, 512, [&](const Testing::PrivateTmpfs& disk) {
        fs::path filler;
        const std::string result = PlayThroughAnUnwritableStart(
            disk, arguments,
            [&] {
                filler = Testing::FillUp(disk.folder());
                return true;
            },
            [&] { return fs::remove(filler); });
        if (!result.empty()) return result;
        // What the failed start left behind does not stop a reader of the save.
        Engine::KeyValueStoreSqlite reader(disk.folder() / "save.db");
        return reader.HasKey("STAGE_REPOSITORY") ? std::string() : std::string("no record stored");
    });
    if (!answer) GTEST_SKIP() << "this machine does not let a test mount a file system";
    EXPECT_EQ(*answer, "");
}

TEST_F(SaveFaults, ALockHeldByAnotherProcessDuringAWinIsNotWaitedOnAndTheWinIsStoredSoonAfter) {
    const fs::path data = folder_.path() / "data";
    const std::string save = Arguments(data);
    Testing::InteractiveSim game(save);
    game.Send("until initialized\nstate\n");
    ASSERT_TRUE(Holds(game.ReadLine(), R"("saving":true)"));

    // Another process takes the save's write lock and keeps it until told.
    int release[2], locked[2];
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(locked), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        alarm(60);
        Engine::KeyValueStoreSqlite store(data / "save.db");
        store.RunInTransaction([&] {
            store.SetString("HELD", "by another process");
            char go = 1;
            if (write(locked[1], &go, 1) != 1) _exit(2);
            if (read(release[0], &go, 1) < 0) _exit(3);
        });
        _exit(0);
    }
    char ready = 0;
    ASSERT_EQ(read(locked[0], &ready, 1), 1);

    game.Send(kWin + "state\n");
    const std::string won = game.ReadLine();
    EXPECT_TRUE(Holds(won, R"("saving":false)")) << won;

    char go = 1;
    ASSERT_EQ(write(release[1], &go, 1), 1);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    game.Send("wait 4\nstate\n");  // the retry a few seconds after the failed save
    const std::string retried = game.ReadLine();
    EXPECT_TRUE(Holds(retried, R"("saving":true)")) << retried;
    const std::string stored =
        Engine::KeyValueStoreSqlite(data / "save.db").GetString("STAGE_REPOSITORY", "");
    EXPECT_FALSE(stored.empty());
    game.Send("quit\n");
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
