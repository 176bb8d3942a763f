// The stage bests' record in the save: values outside what it may hold are refused as the other
// records' are, and two copies of the game on one save keep the better of each stage.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "framework/Game.h"
#include "framework/storage/RepoData.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/gameplay/StageStarsRepository.h"

namespace {

using Gravlo::Gameplay::StageStarsEntity;
using Gravlo::Gameplay::StageStarsRepository;
using Orvex::Architecture::Game;
using Orvex::Architecture::StorageSystem::RepoData;

// Wraps an entity's JSON as the record that holds it. The same shape serves as the text put in the
// store before a start and as the other copy's record in a merge.
RepoData BestsRecord(const std::string& entityJson) {
    RepoData record;
    record.id = StageStarsRepository::ID;
    record.version = 1;
    record.json = entityJson;
    return record;
}

// Returns whether the game got as far as Initialized, so a caller can tell a start that never
// finished from one that refused the bests.
bool StartWithStoredBests(const std::string& entityJson) {
    // The record has to be in the store before the scene loads, since the game reads its
    // repositories while it starts.
    Engine::KeyValueStore::SetString(StageStarsRepository::ID, Engine::ToJson(BestsRecord(entityJson)));
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
    // Gives the start at most 120 ticks of 1/60 s, two seconds of game time, so a start that hangs
    // fails the test instead of looping forever.
    for (int frame = 0; frame < 120 && Game::state() != Orvex::Architecture::State::Initialized; ++frame)
        Engine::Runtime::Tick(1.0f / 60);
    return Game::state() == Orvex::Architecture::State::Initialized;
}

std::vector<std::string> BestsErrorLines() {
    std::vector<std::string> lines;
    // Matches the record's ID with both its quotes, so errors about other records, or about a
    // longer key that merely begins with this ID, are not counted.
    for (const auto& line : Engine::Log::captured())
        if (line.level == Engine::Log::Level::Error &&
            line.text.find(std::string("\"") + StageStarsRepository::ID + "\"") != std::string::npos)
            lines.push_back(line.text);
    return lines;
}

struct StoredBestsCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::string entity;
    std::string named;  // what the error line says of the field
};

class StoredBestsOutOfRange : public ::testing::TestWithParam<StoredBestsCase> {};

TEST_P(StoredBestsOutOfRange, StartFromNoBestsKeepTheTextAndNameTheField) {
    // Built exactly as StartWithStoredBests builds it, because the backup is compared with it
    // character by character.
    const std::string stored = Engine::ToJson(BestsRecord(GetParam().entity));
    // A refused record must not keep the game from starting; it costs the player the bests, not
    // the launch.
    ASSERT_TRUE(StartWithStoredBests(GetParam().entity));

    EXPECT_EQ(Game::GetRepository<StageStarsRepository>()->repoEntity().ToJson(),
              R"({"stages":[],"depths":[]})");
    const auto lines = BestsErrorLines();
    // One error for one bad record. The ASSERT also guards lines[0] below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(GetParam().named), std::string::npos) << lines[0];
    const std::string backup = std::string(StageStarsRepository::ID) + "_CORRUPT";
    EXPECT_EQ(Engine::KeyValueStore::GetString(backup), stored);
    // By now the repository holds empty bests. Saving them must not replace the backup, which is
    // the last copy of the refused text.
    Game::SaveGame();
    EXPECT_EQ(Engine::KeyValueStore::GetString(backup), stored) << "the next save leaves the backup alone";
}

// Each row is valid by itself, with 3 stars and 9.5 s, so length is the one thing to refuse. A row
// takes 37 to 40 characters plus a comma, so 8000 of them come to about 327,000, well past
// 262,144.
std::string ManyStages(std::size_t count) {
    std::string stages;
    for (std::size_t i = 0; i < count; ++i)
        stages += (i ? "," : "") + std::string(R"({"id":"stage-)") + std::to_string(i) +
                  R"(","stars":3,"time":9.5})";
    return R"({"stages":[)" + stages + R"(],"depths":[]})";
}

// Most rows expect the full message with path, value and range. Text in place of a number and
// 1e39, which is beyond what a float holds, pin just the field's path. Rows that leave out one of
// the two lists must still be refused for the field they name.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredBestsOutOfRange,
    ::testing::Values(
        StoredBestsCase{"MoreStarsThanARowHolds", R"({"stages":[{"id":"first-drop","stars":4,"time":9}]})",
                        "JSON field 'stages[0].stars': 4 is outside 0 to 3"},
        StoredBestsCase{"NegativeStars", R"({"stages":[{"id":"first-drop","stars":-1,"time":9}]})",
                        "JSON field 'stages[0].stars': -1 is outside 0 to 3"},
        StoredBestsCase{"StarsAsText", R"({"stages":[{"id":"first-drop","stars":"3","time":9}]})",
                        "stages[0].stars"},
        StoredBestsCase{"ATimeOfNothing", R"({"stages":[{"id":"first-drop","stars":3,"time":0}]})",
                        "JSON field 'stages[0].time': 0 is outside 0.001 to 1e+06"},
        StoredBestsCase{"ANegativeTime", R"({"stages":[{"id":"first-drop","stars":3,"time":-4.5}]})",
                        "JSON field 'stages[0].time': -4.5 is outside 0.001 to 1e+06"},
        StoredBestsCase{"ATimeBeyondFloats", R"({"stages":[{"id":"first-drop","stars":3,"time":1e39}]})",
                        "stages[0].time"},
        StoredBestsCase{"DeeperThanTheEnd", R"({"depths":[{"id":"first-drop","depth":1.5}]})",
                        "JSON field 'depths[0].depth': 1.5 is outside 0 to 1"},
        StoredBestsCase{"AboveTheStart", R"({"depths":[{"id":"first-drop","depth":-0.25}]})",
                        "JSON field 'depths[0].depth': -0.25 is outside 0 to 1"},
        // Past the store's limit on a record's length.
        StoredBestsCase{"ARecordPastASaneSize", ManyStages(8000), "more than the 262144 a record may hold"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ends of each range are inclusive: 0 and 3 stars, 0.001 and 1e6 seconds, depths 0 and 1. The
// two "first-drop" rows fold into the first one's place, with the larger of 0 and 2 stars and the
// smaller of 1e6 and 12 seconds.
TEST(StoredBestsInRange, TheBoundsReadWithoutAWordAndATwiceNamedStageFoldsIntoItsBest) {
    ASSERT_TRUE(StartWithStoredBests(
        R"({"stages":[{"id":"first-drop","stars":0,"time":1e6},{"id":"red-light","stars":3,"time":0.001},)"
        R"({"id":"first-drop","stars":2,"time":12}],"depths":[{"id":"the-gate","depth":1},{"id":"windmill","depth":0}]})"));
    EXPECT_TRUE(BestsErrorLines().empty());
    const auto& bests = *Game::GetRepository<StageStarsRepository>();
    EXPECT_EQ(
        bests.repoEntity().ToJson(),
        R"({"stages":[{"id":"first-drop","stars":2,"time":12},{"id":"red-light","stars":3,"time":0.001}],)"
        R"("depths":[{"id":"the-gate","depth":1},{"id":"windmill","depth":0}]})");
}

// This copy's bests, then what another copy stored since, then the merge the save writes.
struct BestsMergeCase {
    // The case's name in the test list, so the same rule on characters holds as for the refused
    // records.
    const char* name;
    std::vector<std::pair<int, float>> mine;  // wins of "a" (stars, seconds)
    std::string theirs;                       // the other copy's entity
    std::string merged;
    bool bettered;  // the other copy raised a best of this one
};

class StageBestsMerge : public ::testing::TestWithParam<BestsMergeCase> {};

TEST_P(StageBestsMerge, KeepsTheBetterOfEachStage) {
    StageStarsRepository repository;
    // The wins are recorded before the subscription below, so the events they may raise are not
    // counted as the merge's.
    for (const auto& [stars, seconds] : GetParam().mine) repository.RecordWin("a", stars, seconds);
    int raised = 0;
    repository.OnBestChangedEvent.Subscribe([&] { ++raised; });
    // The base is the default record, so the merge has to work from the two sides' own bests.
    const RepoData base = repository.GetRepoDataDefault();

    // The return value is what goes into the store, while the repository also changes in place.
    // Both are checked, since a copy that wrote the merge but kept its old bests would disagree
    // with its own save.
    const RepoData written = repository.MergeStoredRecord(BestsRecord(GetParam().theirs), base);
    EXPECT_EQ(written.json, GetParam().merged);
    EXPECT_EQ(repository.GetRepoData().json, GetParam().merged) << "the merge is this copy's own from now on";
    // The event comes once per merge, not once per value: TheirsBetterOnBoth raises both stars and
    // time and still expects 1.
    EXPECT_EQ(raised, GetParam().bettered ? 1 : 0) << "the HUD hears of a best the other copy raised";
}

// Stars and time are merged separately: 3 stars in 20 s against 1 star in 10 s gives 3 stars in 10
// s. A stage or depth known only to the other copy counts as bettered, but a depth for a stage
// already won here is dropped. One field out of range, stars 9, discards the whole of their
// record, so its quicker time of 1 s is not taken either.
INSTANTIATE_TEST_SUITE_P(
    Table, StageBestsMerge,
    ::testing::Values(BestsMergeCase{"TheirsBetterOnBoth",
                                     {{1, 20}},
                                     R"({"stages":[{"id":"a","stars":3,"time":10}]})",
                                     R"({"stages":[{"id":"a","stars":3,"time":10}],"depths":[]})",
                                     true},
                      BestsMergeCase{"MineBetterOnBoth",
                                     {{3, 10}},
                                     R"({"stages":[{"id":"a","stars":1,"time":20}]})",
                                     R"({"stages":[{"id":"a","stars":3,"time":10}],"depths":[]})",
                                     false},
                      BestsMergeCase{"EachBetterOnOne",
                                     {{3, 20}},
                                     R"({"stages":[{"id":"a","stars":1,"time":10}]})",
                                     R"({"stages":[{"id":"a","stars":3,"time":10}],"depths":[]})",
                                     true},
                      BestsMergeCase{
                          "StagesOnlyOneSideWon",
                          {{2, 15}},
                          R"({"stages":[{"id":"b","stars":1,"time":30}],"depths":[{"id":"c","depth":0.5}]})",
                          R"({"stages":[{"id":"a","stars":2,"time":15},{"id":"b","stars":1,"time":30}],)"
                          R"("depths":[{"id":"c","depth":0.5}]})",
                          true},
                      BestsMergeCase{"TheirDepthOfAStageIWon",
                                     {{2, 15}},
                                     R"({"depths":[{"id":"a","depth":0.5}]})",
                                     R"({"stages":[{"id":"a","stars":2,"time":15}],"depths":[]})",
                                     false},
                      BestsMergeCase{"TheirsUnreadable",
                                     {{2, 15}},
                                     R"({"stages":[{"id":"a","stars":9,"time":1}]})",
                                     R"({"stages":[{"id":"a","stars":2,"time":15}],"depths":[]})",
                                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// Recording brings values into the same ranges that reading enforces; otherwise a single odd win
// would make the next start refuse the whole record.
TEST(StageBestsRecording, AWinBeyondWhatTheRecordHoldsIsBroughtWithinItSoTheSaveReadsBack) {
    struct Win {
        int stars;
        double seconds;
        const char* kept;
    };
    // Stars are held to 0 to 3, so 50 becomes 3 and -3 becomes 0. Seconds are held to 0.001 to
    // 1e6. NaN compares false with every bound, so it needs a rule of its own, and it ends as the
    // slowest time, which any real win can beat.
    const Win wins[] = {
        {50, 12, R"({"id":"a","stars":3,"time":12})"},               // a benchmark stage of many stars
        {2, 0.0, R"({"id":"a","stars":2,"time":0.001})"},            // won in the attempt's first instant
        {1, 5e9, R"({"id":"a","stars":1,"time":1e+06})"},            // an attempt left held for ages
        {-3, std::nan(""), R"({"id":"a","stars":0,"time":1e+06})"},  // nonsense from a caller
    };
    for (const Win& win : wins) {
        SCOPED_TRACE(win.kept);
        // A new repository for each win; in a shared one the first win's 3 stars would outlast the
        // later, lower counts.
        StageStarsRepository repository;
        repository.RecordWin("a", win.stars, win.seconds);
        const std::string json = repository.GetRepoData().json;
        EXPECT_EQ(json, std::string(R"({"stages":[)") + win.kept + R"(],"depths":[]})");
        // Reads the text back through the entity's own parser, which checks the ranges, so the
        // writing and reading limits cannot drift apart unnoticed.
        EXPECT_NO_THROW(Engine::FromJson<StageStarsEntity>(json));
    }
}

}  // namespace
