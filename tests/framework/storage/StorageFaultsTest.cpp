// What the save store does when saving fails, when a stored value is not what a record can be, and
// when another copy of the game has written since this one read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/Application.h"
#include "engine/KeyValueStore.h"
#include "engine/KeyValueStoreSqlite.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/Repository.h"
#include "framework/Scene.h"
#include "framework/SceneConfigBase.h"
#include "framework/storage/Storage.h"
#include "framework/storage/StorageBehaviorBase.h"
#include "framework/storage/StorageCipher.h"
#include "framework/storage/StorageKeyTexts.h"
#include "support/engine/FailingKeyValueStore.h"
#include "support/engine/Frames.h"

namespace {

namespace fs = std::filesystem;
using Orvex::Architecture::StorageSystem::RepoData;
using Orvex::Architecture::StorageSystem::Storage;
using Orvex::Architecture::StorageSystem::StorageBehaviorBase;
using Orvex::Architecture::StorageSystem::StorageCipher;

// Counts lines, not occurrences, and only those at the error level, so a test can tell a message
// logged once from one that is repeated.
int FaultErrorLinesMentioning(std::string_view text) {
    int count = 0;
    for (const Engine::Log::Line& line : Engine::Log::captured()) {
        if (line.level == Engine::Log::Level::Error && line.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

// The owner tells where an entity came from: "nobody" means that no stored record was used. The
// field list pairs each JSON key with its member.
struct ScoreEntity : Orvex::Architecture::StorageSystem::IRepoEntity {
    float score = 0;
    std::string owner = "nobody";
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("score", &ScoreEntity::score),
                               Engine::JsonField("owner", &ScoreEntity::owner));
    }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

// A repository that says when a save asked it to merge, and with what.
class ScoreRepository : public Orvex::Architecture::Repository {
public:
    // The id is also the key of the record in the store, which is why the tests read and write
    // "SCORE" directly.
    std::string id() const override { return "SCORE"; }
    RepoData GetRepoData() const override {
        if (failGettingRecord) throw std::runtime_error("the repository cannot say its record");
        return {id(), entity, version()};
    }
    RepoData GetRepoDataDefault() const override { return {id(), ScoreEntity{}, version()}; }
    // Takes the owner from the stored record and keeps its own score, so the record returned mixes
    // both sides. The arguments are noted first, for the test to compare.
    RepoData MergeStoredRecord(const RepoData& stored, const RepoData& base) override {
        merges.emplace_back(stored.json, base.json);
        entity.owner = stored.GetEntity<ScoreEntity>().owner;
        return GetRepoData();
    }

    ScoreEntity entity;
    bool failGettingRecord = false;
    std::vector<std::pair<std::string, std::string>> merges;  // (stored, base) of each merge

protected:
    // Needs the load pass to have run. Without a readable stored record the entity keeps its
    // defaults.
    void Initialize() override { entity = GetStoredEntity<ScoreEntity>(); }
};

class ScoreSceneConfig : public Orvex::Architecture::SceneConfigBase {
public:
    ScoreSceneConfig() : SceneConfigBase("StorageFaultsScene") {}
    Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> CreateAllRepositories() override {
        Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> map;
        CreateRepository<ScoreRepository>(map);
        return map;
    }
    Orvex::Architecture::TypeMap<Orvex::Architecture::IInteractor> CreateAllInteractors() override {
        return {};
    }
    Orvex::UI::IUIController* CreateUIController() override { return nullptr; }
};

// A scene with the one repository, driven by hand and without a game around it. The config is
// declared before the scene because members are built in that order and the scene is constructed
// from it.
struct ScoreScene {
    ScoreSceneConfig config;
    Orvex::Architecture::Scene scene{config};
    ScoreScene() { scene.CreateInstances(); }
    ScoreRepository& repository() { return *scene.GetRepository<ScoreRepository>(); }

    // Two passes in a fixed order: the records are read first, then the repositories initialise
    // from them. Each pass may take up to 100 frames and has to finish before the next step.
    void Load() {
        const Engine::RoutineHandle load = Storage::LoadAsync(scene);
        for (int frame = 0; frame < 100 && !load.done(); ++frame) Testing::Frame();
        ASSERT_TRUE(load.done()) << "the load pass did not complete in 100 frames";
        const Engine::RoutineHandle initialize = scene.repositoriesBase().InitializeAllRepositories();
        for (int frame = 0; frame < 100 && !initialize.done(); ++frame) Testing::Frame();
        ASSERT_TRUE(initialize.done()) << "the repositories did not initialise in 100 frames";
    }
};

// Builds the text that a save would leave under the key, so a test can place a record in the store
// without going through Storage.
std::string StoredRecord(const ScoreEntity& entity) {
    return StorageCipher::Encrypt(Engine::ToJson(RepoData("SCORE", entity, 1)));
}

class StorageFaults : public ::testing::Test {
protected:
    // Some tests call this again for each of their cases. The reset comes first so that a case
    // starts without the state of the last one, and the list of changes is emptied before the new
    // subscription.
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::Log::SetEcho(false);
        Engine::Application::SetDeviceModel("SM-A515F");
        Orvex::Architecture::StorageSystem::StorageKeyTexts::UseFile(fs::path(GRAVLO_SOURCE_DIR) / "tests" /
                                                                     "data" / "storage-keys.json");
        savingChanges_.clear();
        Storage::OnSavingChangedEvent.Subscribe([this](bool saving) { savingChanges_.push_back(saving); });
    }
    void TearDown() override { Engine::Runtime::Reset(); }

    std::vector<bool> savingChanges_;
};

struct SaveFault {
    const char* name;
    const char* reason;  // what the error line says
    // Called with true to bring the fault about and with false to take it away again.
    std::function<void(Testing::FailingKeyValueStore&, ScoreRepository&, bool)> set;
};

// The faults strike at different steps: writing to the store, turning the record into JSON, and
// asking the repository for it. All three must end the same way, with no exception reaching the
// caller.
TEST_F(StorageFaults, AnyFailureWhileSavingIsCaughtToldOnceAndTheNextGoodSaveStoresEverything) {
    const SaveFault faults[] = {
        {"a store that cannot be written", "disk is full",
         [](Testing::FailingKeyValueStore& store, ScoreRepository&, bool on) { store.failWrites = on; }},
        {"a number JSON cannot hold", "NaN or infinity",
         [](Testing::FailingKeyValueStore&, ScoreRepository& repository, bool on) {
             // Infinity has no form in JSON. Switching the fault off puts back a finite 7.5, which
             // can be saved.
             repository.entity.score = on ? std::numeric_limits<float>::infinity() : 7.5f;
         }},
        {"a repository that throws", "cannot say its record",
         [](Testing::FailingKeyValueStore&, ScoreRepository& repository, bool on) {
             repository.failGettingRecord = on;
         }},
    };
    for (const SaveFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Each fault gets a fresh runtime, store and scene, so the error count and the saving
        // changes belong to that fault alone.
        Engine::Runtime::Reset();
        SetUp();
        Testing::FailingKeyValueStore& store = Testing::FailingKeyValueStore::Install();
        ScoreScene fake;
        fake.Load();
        ASSERT_TRUE(Storage::isSaving());

        // Changed before the failing saves, so this value must still reach the store with the
        // first save that works.
        fake.repository().entity.owner = "played meanwhile";
        fault.set(store, fake.repository(), true);
        EXPECT_NO_THROW(Storage::SaveAllRepositories(fake.scene));
        // The second save fails in the same way and must add neither an error line nor a second
        // change event.
        EXPECT_NO_THROW(Storage::SaveAllRepositories(fake.scene));
        EXPECT_FALSE(Storage::isSaving());
        // A failed save leaves nothing behind, not even a partial record under the key.
        EXPECT_FALSE(Engine::KeyValueStore::HasKey("SCORE"));
        EXPECT_EQ(FaultErrorLinesMentioning(fault.reason), 1) << "a failure that repeats is told once";

        fault.set(store, fake.repository(), false);
        Storage::SaveAllRepositories(fake.scene);
        EXPECT_TRUE(Storage::isSaving());
        EXPECT_NE(StorageCipher::Decrypt(Engine::KeyValueStore::GetString("SCORE")).find("played meanwhile"),
                  std::string::npos);
        // One change to false for the two failures and one back to true for the save that worked.
        EXPECT_EQ(savingChanges_, (std::vector<bool>{false, true}));
    }
}

TEST_F(StorageFaults, AStoreThatCannotBeWrittenAtStartUpIsToldBeforeAnySave) {
    Testing::FailingKeyValueStore& store = Testing::FailingKeyValueStore::Install();
    // Set before the load, and no save is requested in this test, so the load pass itself has to
    // find out that the store cannot be written.
    store.failWrites = true;
    ScoreScene fake;
    fake.Load();
    EXPECT_FALSE(Storage::isSaving());
    EXPECT_EQ(savingChanges_, std::vector<bool>{false});
}

TEST_F(StorageFaults, AValueStoredAsAnythingButTextIsKeptExactlyAndTheErrorSaysWhatItIs) {
    // The process id in the folder name keeps test runs at the same time from using each other's
    // file.
    const fs::path folder = fs::temp_directory_path() / ("storage-faults-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    using Engine::StoredValue;
    // Each value disagrees with what a record must be: text under the string tag. 4294967296 is 2
    // to the power of 32, so it would not survive a trip through a 32-bit integer. The second case
    // holds a valid record and is refused for its tag alone. The last one gives its length of 3
    // explicitly, because its leading zero byte would end a C string at once.
    const std::pair<StoredValue, const char*> cases[] = {
        {{StoredValue::Tag::Int, StoredValue::Kind::Integer, "4294967296"},
         "an integer under the integer tag"},
        {{StoredValue::Tag::Int, StoredValue::Kind::Text, StoredRecord({})}, "text under the integer tag"},
        {{StoredValue::Tag::String, StoredValue::Kind::Real, "0.1"}, "a real number under the string tag"},
        {{StoredValue::Tag::String, StoredValue::Kind::Bytes, std::string("\x00\xff{", 3)}, "bytes"},
    };
    for (const auto& [value, description] : cases) {
        SCOPED_TRACE(description);
        Engine::Runtime::Reset();
        SetUp();
        // The file of the case before is removed, so each value meets a newly created database.
        fs::remove_all(folder / "save.db");
        Engine::KeyValueStore::Use(std::make_unique<Engine::KeyValueStoreSqlite>(folder / "save.db"));
        Engine::KeyValueStore::SetStored("SCORE", value);
        ScoreScene fake;
        fake.Load();
        EXPECT_EQ(fake.repository().entity.owner, "nobody");
        EXPECT_EQ(FaultErrorLinesMentioning(description), 1);
        // The copy must match in tag, kind and content, so the original value can be recovered in
        // full.
        EXPECT_EQ(Engine::KeyValueStore::GetStored("SCORE_CORRUPT"), value);
    }
    // The runtime is reset before the folder goes, because the store used last was opened on a
    // file inside it.
    Engine::Runtime::Reset();
    fs::remove_all(folder);
}

TEST_F(StorageFaults, ARecordPastTheSizeLimitIsUnreadableAndKept) {
    Testing::FailingKeyValueStore::Install();
    // One byte over the limit of 262144, the smallest size that must be refused.
    const std::string huge(StorageBehaviorBase::kMaxRecordBytes + 1, 'A');
    Engine::KeyValueStore::SetString("SCORE", huge);
    ScoreScene fake;
    fake.Load();
    EXPECT_EQ(fake.repository().entity.owner, "nobody");
    EXPECT_EQ(FaultErrorLinesMentioning("bytes long, more than the 262144 a record may hold"), 1);
    // The refused text is kept whole under the second key and is not cut to the limit.
    EXPECT_EQ(Engine::KeyValueStore::GetString("SCORE_CORRUPT"), huge);
}

TEST_F(StorageFaults, ASaveMergesOnlyWhatAnotherCopyWroteSinceThisOneRead) {
    Testing::FailingKeyValueStore::Install();
    ScoreEntity loaded;
    loaded.owner = "loaded";
    // Stored before the load, so this is the version the running copy knows when it first saves.
    Engine::KeyValueStore::SetString("SCORE", StoredRecord(loaded));
    ScoreScene fake;
    fake.Load();

    Storage::SaveAllRepositories(fake.scene);  // nobody else wrote: nothing to merge
    EXPECT_TRUE(fake.repository().merges.empty());

    ScoreEntity theirs;
    theirs.owner = "other copy";
    // The record as this copy last knew it, read before the other one is written. It is the base
    // the merge must receive.
    const std::string baseJson = Storage::GetRepoData("SCORE", {}).json;
    // Written straight to the key-value store, past Storage, just as another running copy would
    // change it.
    Engine::KeyValueStore::SetString("SCORE", StoredRecord(theirs));
    Storage::SaveAllRepositories(fake.scene);
    // An ASSERT, because the next lines read the first merge and there must be one.
    ASSERT_EQ(fake.repository().merges.size(), 1u);
    EXPECT_EQ(fake.repository().merges[0].first, theirs.ToJson());
    EXPECT_EQ(fake.repository().merges[0].second, baseJson);
    // The merge took over the other copy's owner, and that result is what the save has to write.
    EXPECT_NE(StorageCipher::Decrypt(Engine::KeyValueStore::GetString("SCORE")).find("other copy"),
              std::string::npos);

    Storage::SaveAllRepositories(fake.scene);  // what it wrote is what it knows now
    EXPECT_EQ(fake.repository().merges.size(), 1u);
}

}  // namespace
