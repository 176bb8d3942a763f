// Stored numbers outside what their field can hold — an edited save, or one from a build that let a
// number run away: the repository starts from its default, the stored text is kept under the backup
// key, and one error line names the key, the field, the value and the range. The bounds still read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "framework/storage/RepoData.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StagesEntity.h"
#include "tests/game/skins/SkinsScene.h"

namespace {

using Gravlo::Gameplay::StageRepository;
using Gravlo::Gameplay::StagesEntity;
using Orvex::Architecture::Game;

// A record stored as plain JSON, which loads as an encrypted one does.
std::string StoreRangeRecord(const std::string& id, const std::string& entityJson) {
    // The id is written inside the record as well as used as the key, because a record carrying
    // another repository's id is refused as unreadable, which would hide the range error under
    // test.
    Orvex::Architecture::StorageSystem::RepoData record;
    record.id = id;
    record.version = 1;
    record.json = entityJson;
    const std::string text = Engine::ToJson(record);
    Engine::KeyValueStore::SetString(id, text);
    // Returned so the caller can compare the backup with the exact text stored.
    return text;
}

// The key is searched for with its closing quote, so a line that only mentions
// "STAGE_REPOSITORY_CORRUPT" does not count as one about "STAGE_REPOSITORY".
std::vector<std::string> StorageErrorsAbout(const std::string& id) {
    std::vector<std::string> lines;
    for (const auto& line : Engine::Log::captured())
        if (line.level == Engine::Log::Level::Error && line.text.find("\"" + id + "\"") != std::string::npos)
            lines.push_back(line.text);
    return lines;
}

// Needs a launched game, since the repository and its entity are both dereferenced; call it after
// StartMainScene.
const StagesEntity& StoredStageProgress() {
    return *Game::GetRepository<StageRepository>()->repoEntity();
}

// One stored record with a single field out of range. The other field holds an acceptable value,
// so the one error line can only be about the field in `named`.
struct OutOfRangeCase {
    const char* name;
    const char* key;
    std::string entity;
    // Begins with the bare field name and includes its closing quote, because the test puts "JSON
    // field '" in front: the row for -5 wins looks for "JSON field 'fakeStageIndex': -5 is outside
    // 0 to 1000000000".
    std::string named;  // field, value and range, as the error line gives them
};

class StoredOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(StoredOutOfRange, StartsFromTheDefaultKeepsTheTextAndNamesKeyAndField) {
    const OutOfRangeCase& test = GetParam();
    // Stored before the scene starts, because the repositories read their records during the
    // launch.
    const std::string stored = StoreRangeRecord(test.key, test.entity);
    ASSERT_TRUE(Testing::StartMainScene());

    // The rows about the skin store no stage record in this test, so the default is the right
    // answer for them too.
    EXPECT_EQ(StoredStageProgress().ToJson(), StageRepository().GetRepoDataDefault().json)
        << "the stage progress starts afresh when it is the record refused, and reads when it is not";
    // Only the progress is compared: the collecting target of a default record is drawn at random.
    if (std::string(test.key) == "PLAYER_SKIN_COLLECT") {
        EXPECT_EQ(Testing::Collecting().progressNormalized(), 0.0f);
    }
    const auto lines = StorageErrorsAbout(test.key);
    // An ASSERT, since the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("JSON field '" + test.named), std::string::npos) << lines[0];
    EXPECT_EQ(Engine::KeyValueStore::GetString(std::string(test.key) + "_CORRUPT"), stored);

    // Nothing of it survives the next save but the backup.
    Game::SaveGame();
    // Checked again because saving writes the fresh default under the original key; the backup has
    // to come through that unchanged.
    EXPECT_EQ(Engine::KeyValueStore::GetString(std::string(test.key) + "_CORRUPT"), stored);
}

// The rows sit on both sides of each range: 1000000001 is the first integer past the top, and 0 is
// refused as a stage index though it is a fine number of wins. 1.0000001 lies nearer to the next
// float above 1 than to 1 itself, so narrowing it to float does not bring it back into range. The
// last argument makes each row's name part of the test's name, so names must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredOutOfRange,
    ::testing::Values(
        // One win more would overflow 32 bits.
        OutOfRangeCase{"WinsAtTheIntegerLimit", "STAGE_REPOSITORY",
                       R"({"currentStageIndex":3,"fakeStageIndex":2147483647})",
                       "fakeStageIndex': 2147483647 is outside 0 to 1000000000"},
        OutOfRangeCase{"WinsJustPastTheBound", "STAGE_REPOSITORY",
                       R"({"currentStageIndex":3,"fakeStageIndex":1000000001})",
                       "fakeStageIndex': 1000000001 is outside 0 to 1000000000"},
        OutOfRangeCase{"NegativeWins", "STAGE_REPOSITORY", R"({"currentStageIndex":3,"fakeStageIndex":-5})",
                       "fakeStageIndex': -5 is outside 0 to 1000000000"},
        OutOfRangeCase{"StageIndexZero", "STAGE_REPOSITORY", R"({"currentStageIndex":0,"fakeStageIndex":4})",
                       "currentStageIndex': 0 is outside 1 to 1000000000"},
        OutOfRangeCase{"NegativeStageIndex", "STAGE_REPOSITORY",
                       R"({"currentStageIndex":-3,"fakeStageIndex":4})",
                       "currentStageIndex': -3 is outside 1 to 1000000000"},
        OutOfRangeCase{"StageIndexAtTheIntegerLimit", "STAGE_REPOSITORY",
                       R"({"currentStageIndex":2147483647,"fakeStageIndex":4})",
                       "currentStageIndex': 2147483647 is outside 1 to 1000000000"},
        // A skin at every win.
        OutOfRangeCase{"ProgressBeyondAFullBar", "PLAYER_SKIN_COLLECT",
                       R"({"collectingSkinId":"bskin_coral","progressNormalized":5})",
                       "progressNormalized': 5 is outside 0 to 1"},
        OutOfRangeCase{"ProgressJustPastFull", "PLAYER_SKIN_COLLECT",
                       R"({"collectingSkinId":"bskin_coral","progressNormalized":1.0000001})",
                       "progressNormalized': 1.0000001 is outside 0 to 1"},
        // Never a skin again.
        OutOfRangeCase{"ProgressFarBelowEmpty", "PLAYER_SKIN_COLLECT",
                       R"({"collectingSkinId":"bskin_coral","progressNormalized":-1e30})",
                       "progressNormalized': -1e+30 is outside 0 to 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ends of each range are inclusive: a stage index of 1, no wins and an empty bar read as
// stored, and so do 1000000000 and a full bar.
TEST(StoredInRange, TheBoundsThemselvesReadWithoutAWord) {
    struct Bound {
        const char* name;
        // Also the text expected back from ToJson, so the fields must stand in the order, and
        // without spaces, as the entity writes them.
        const char* stages;
        float progress;
    };
    const Bound bounds[] = {
        {"lowest", R"({"currentStageIndex":1,"fakeStageIndex":0})", 0.0f},
        {"highest", R"({"currentStageIndex":1000000000,"fakeStageIndex":1000000000})", 1.0f},
    };
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(bound.name);
        // Both passes run inside one test body, so the runtime is reset here for the second not to
        // launch over the first one's game.
        Engine::Runtime::Reset();
        Engine::Log::SetEcho(false);
        StoreRangeRecord("STAGE_REPOSITORY", bound.stages);
        StoreRangeRecord("PLAYER_SKIN_COLLECT", std::string(R"({"collectingSkinId":"bskin_coral",)") +
                                                    R"("progressNormalized":)" +
                                                    (bound.progress == 0 ? "0" : "1.0") + "}");
        ASSERT_TRUE(Testing::StartMainScene());
        EXPECT_EQ(StoredStageProgress().ToJson(), bound.stages);
        // Exact comparison is fair here, as 0 and 1 are both held exactly by a float.
        EXPECT_EQ(Testing::Collecting().progressNormalized(), bound.progress);
        EXPECT_TRUE(StorageErrorsAbout("STAGE_REPOSITORY").empty());
        EXPECT_TRUE(StorageErrorsAbout("PLAYER_SKIN_COLLECT").empty());
        // A backup key would mean the record had been refused, even if the values happened to
        // match.
        EXPECT_FALSE(Engine::KeyValueStore::HasKey("STAGE_REPOSITORY_CORRUPT"));
        EXPECT_FALSE(Engine::KeyValueStore::HasKey("PLAYER_SKIN_COLLECT_CORRUPT"));
    }
}

}  // namespace
