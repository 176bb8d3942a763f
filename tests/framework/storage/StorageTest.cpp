/*
 * Tests the save store from the cipher up to whole launches over a database file. A record is
 * JSON, encrypted by StorageCipher and stored under its repository's id; LoadAsync reads one per
 * frame, the repositories then initialize from what was read, and SaveAllRepositories writes them
 * back. Engine state, device model, key texts and the installed store belong to the process, so a
 * new launch is imitated by a runtime reset followed by PrepareProcess. Saves have no effect until
 * the scene's records are loaded and its repositories initialized.
 */
#include "framework/storage/Storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/Application.h"
#include "engine/Crypto.h"
#include "engine/KeyValueStore.h"
#include "engine/KeyValueStoreSqlite.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/storage/StorageCipher.h"
#include "framework/storage/StorageKeyTexts.h"
#include "support/engine/FailingKeyValueStore.h"
#include "support/engine/Frames.h"
#include "support/engine/KilledWriter.h"
#include "tests/framework/storage/StorageFakes.h"

namespace {

namespace fs = std::filesystem;
using namespace StorageTesting;
using Orvex::Architecture::StorageSystem::StorageCipher;
using Orvex::Architecture::StorageSystem::StorageKeyTexts;

const fs::path kData = fs::path(GRAVLO_SOURCE_DIR) / "tests" / "data";
const char* const kRecordIds[] = {"STAGE_REPOSITORY", "SKINS_REPOSITORY", "ADS_REPO"};

nlohmann::json Vectors() {
    std::ifstream file(kData / "storage-vectors.json");
    return nlohmann::json::parse(file);
}

bool AnErrorLineMentions(std::string_view text) {
    // Searches the whole captured log, so a match tells that the error was logged at some point,
    // not which call logged it.
    for (const Engine::Log::Line& line : Engine::Log::captured()) {
        if (line.level == Engine::Log::Level::Error && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

using Testing::Frame;

// What a launch does before the scene loads: the device model and the key texts.
void PrepareProcess(const std::string& deviceModel = "SM-A515F") {
    Engine::Log::SetEcho(false);
    // The device model takes part in the encryption, so it has to be set before a record is
    // encrypted or decrypted; text written under one model does not come back under another.
    Engine::Application::SetDeviceModel(deviceModel);
    StorageKeyTexts::UseFile(kData / "storage-keys.json");
}

// The load pass, then the repositories' initialisation, as the scene runs them.
void LoadAndInitialize(FakeScene& fake) {
    // Initialization has to wait for this handle, because the repositories take their entities
    // from the records this pass has read. The waits have no limit: a pass that never completes
    // hangs the test.
    const Engine::RoutineHandle load = Storage::LoadAsync(fake.scene);
    while (!load.done()) Frame();
    const Engine::RoutineHandle initialize = fake.scene.repositoriesBase().InitializeAllRepositories();
    while (!initialize.done()) Frame();
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareProcess();
        // The request log is static and would otherwise still hold the entries of the previous
        // test.
        defaultRequests().clear();
    }
};

TEST_F(StorageTest, CipherMatchesRecordsMadeWithTheOpensslCommandLine) {
    const auto vectors = Vectors();
    for (const auto& sample : vectors["cases"]) {
        // The samples differ in device model, so the engine state is reset and the process
        // prepared again before the next one is tried.
        Engine::Runtime::Reset();
        PrepareProcess(sample["deviceModel"].get<std::string>());
        const std::string plain = sample["plain"].get<std::string>();
        const std::string stored = sample["stored"].get<std::string>();

        // An exact match is possible because encryption is deterministic: the same text, model and
        // key texts give the same stored string.
        EXPECT_EQ(StorageCipher::Encrypt(plain), stored) << plain;
        EXPECT_EQ(StorageCipher::Decrypt(stored), plain) << plain;
    }
}

TEST_F(StorageTest, PadsWithZerosOnlyUpToAWholeBlock) {
    // Sizes round up to a multiple of 16: 32 stays 32, 33 becomes 48 and 0 stays 0. An exact fit
    // gets no extra block, unlike the usual PKCS#7 padding, so a reader cannot expect a padding
    // block at the end.
    const std::pair<std::string, std::size_t> cases[] = {
        {R"({"id":"A","version":1,"json":""})", 32},   // 32 bytes: no padding block
        {R"({"id":"AB","version":1,"json":""})", 48},  // 33 bytes: 15 zero bytes
        {"", 0},
    };
    for (const auto& [plain, cipherSize] : cases) {
        const std::string stored = StorageCipher::Encrypt(plain);
        EXPECT_EQ(Engine::Crypto::Base64Decode(stored)->size(), cipherSize) << plain;
        EXPECT_EQ(StorageCipher::Decrypt(stored), plain);
    }
}

TEST_F(StorageTest, DecryptAnswersItsInputWhenItCannot) {
    // The cases fail at successive stages. Eight Base64 characters without padding give 6 bytes,
    // which is not a multiple of 16, while the 0xFF case is one whole block and fails only after
    // decryption. Returning the input unchanged is what lets records stored as plain JSON still
    // load.
    const std::string cases[] = {
        R"({"id":"ADS_REPO","version":1,"json":"{}"})",  // plain JSON
        "Zm9vYmFy",                                      // Base64, but not whole blocks
        "Zm9v YmFy",                                     // not Base64
        Engine::Crypto::Base64Encode(
            Engine::Crypto::Bytes(16, 0xFF)),  // decrypts to bytes that are not UTF-8
    };
    for (const std::string& text : cases) EXPECT_EQ(StorageCipher::Decrypt(text), text);
}

TEST_F(StorageTest, RecordsOfAnotherDeviceModelDoNotDecrypt) {
    const std::string stored = StorageCipher::Encrypt(R"({"id":"A","version":1,"json":""})");
    Engine::Runtime::Reset();
    PrepareProcess("Pixel 8");
    // Only inequality is checked, since a wrong key may yield either meaningless text or, when the
    // result is not valid UTF-8, the input itself.
    EXPECT_NE(StorageCipher::Decrypt(stored), R"({"id":"A","version":1,"json":""})");
}

TEST_F(StorageTest, FirstLaunchGivesDefaultsAndWritesNothingUntilTheFirstSave) {
    FakeScene fake;
    LoadAndInitialize(fake);
    EXPECT_EQ(fake.repository<StageRepository>().entity.note, "default note");
    // The defaults exist in memory alone at this point; neither loading nor initializing has
    // written them.
    for (const char* id : kRecordIds) EXPECT_FALSE(Engine::KeyValueStore::HasKey(id)) << id;

    // The save writes the three records even though no entity was changed after loading.
    Storage::SaveAllRepositories(fake.scene);
    for (const char* id : kRecordIds) EXPECT_TRUE(Engine::KeyValueStore::HasKey(id)) << id;
    // The entity is stored as a JSON text inside the record's JSON, hence the escaped inner
    // quotes.
    EXPECT_EQ(StorageCipher::Decrypt(Engine::KeyValueStore::GetString("ADS_REPO")),
              R"({"id":"ADS_REPO","version":1,"json":"{\"isADSEnabled\":true}"})");
}

TEST_F(StorageTest, LoadsARecordStoredAsPlainText) {
    // Stored without encryption. The cipher hands such text back as it is, so it parses like a
    // decrypted record, and false differs from the entity's default, which proves that the value
    // came from the store.
    Engine::KeyValueStore::SetString("ADS_REPO",
                                     R"({"id":"ADS_REPO","version":1,"json":"{\"isADSEnabled\":false}"})");
    FakeScene fake;
    LoadAndInitialize(fake);
    EXPECT_FALSE(fake.repository<AdsRepository>().entity.isADSEnabled);
    EXPECT_EQ(Storage::GetRepoData("ADS_REPO", {}).version, 1);
}

TEST_F(StorageTest, ReadsOneRecordPerFrameAndCompletesOneFrameAfterTheLast) {
    FakeScene fake;
    int raised = 0;
    std::uint64_t raisedInFrame = 0;
    Storage::OnStorageLoadedEvent.Subscribe([&] {
        ++raised;
        raisedInFrame = Engine::Time::frameCount();
    });
    const std::uint64_t start = Engine::Time::frameCount();
    // The first record is read inside this call, in frame start. The next two follow in start + 1
    // and start + 2, and the event comes in start + 3.
    const Engine::RoutineHandle load = Storage::LoadAsync(fake.scene);
    // Five frames are more than the pass needs; the surplus would expose an event raised a second
    // time.
    for (int frame = 0; frame < 5; ++frame) Frame();

    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {"STAGE_REPOSITORY", start}, {"SKINS_REPOSITORY", start + 1}, {"ADS_REPO", start + 2}};
    EXPECT_EQ(defaultRequests(), expected);
    EXPECT_TRUE(load.done());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedInFrame, start + 3);

    // The facade's relay left with the first pass: the next pass raises the event once more, not twice.
    const Engine::RoutineHandle reload = Storage::LoadAsync(fake.scene);
    while (!reload.done()) Frame();
    EXPECT_EQ(raised, 2);
}

TEST_F(StorageTest, RefusesASecondLoadPassWhileOneRuns) {
    FakeScene fake;
    const Engine::RoutineHandle first = Storage::LoadAsync(fake.scene);
    const Engine::RoutineHandle second = Storage::LoadAsync(fake.scene);

    // The refused pass is done at once and reads nothing. Had it run as well, the request count
    // below would be above three.
    EXPECT_TRUE(second.done());
    EXPECT_TRUE(Engine::Log::Contains(Engine::Log::Level::Error,
                                      "You cannot load scene while another process is running"));
    while (!first.done()) Frame();
    // The running pass went on undisturbed: each repository was read once.
    EXPECT_EQ(defaultRequests().size(), 3u);
    EXPECT_EQ(Storage::GetRepoData("ADS_REPO", {}).id, "ADS_REPO");
}

TEST_F(StorageTest, GetRepoDataAnswersTheCallersDefaultForAnIdTheLoadDidNotCover) {
    // The key exists in the store, but no repository of the scene has this id, so the load pass
    // does not read it. GetRepoData answers from what was loaded and does not go back to the
    // store.
    Engine::KeyValueStore::SetString("OTHER_REPO", R"({"id":"OTHER_REPO","version":1,"json":"{}"})");
    FakeScene fake;
    LoadAndInitialize(fake);
    RepoData fallback;
    fallback.id = "OTHER_REPO";
    fallback.json = "fallback";
    EXPECT_EQ(Storage::GetRepoData("OTHER_REPO", fallback).json, "fallback");
}

TEST_F(StorageTest, SetBoolStoresOneOrZero) {
    Storage::SetBool("SFX_ENABLED", true);
    Storage::SetBool("VIBRO_ENABLED", false);
    // The fallback of -1 tells a missing key from a stored 0, which matters for the false case
    // below.
    EXPECT_EQ(Engine::KeyValueStore::GetInt("SFX_ENABLED", -1), 1);
    EXPECT_EQ(Engine::KeyValueStore::GetInt("VIBRO_ENABLED", -1), 0);
}

TEST_F(StorageTest, AnUnreadableRecordGetsItsDefaultAndIsKeptUnderABackupKey) {
    // This text decrypts correctly and fails only afterwards, when it is parsed as a record. The
    // backup must hold the encrypted original, not the decrypted text.
    const std::string unreadable = StorageCipher::Encrypt("not a record at all");
    Engine::KeyValueStore::SetString("STAGE_REPOSITORY", unreadable);
    FakeScene fake;
    int raised = 0;
    Storage::OnStorageLoadedEvent.Subscribe([&] { ++raised; });
    LoadAndInitialize(fake);

    // One bad record does not stop the pass: the event is still raised and the repository starts
    // from its default.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(fake.repository<StageRepository>().entity.note, "default note");
    EXPECT_TRUE(AnErrorLineMentions("\"STAGE_REPOSITORY\""));
    EXPECT_EQ(Engine::KeyValueStore::GetString("STAGE_REPOSITORY_CORRUPT"), unreadable);

    // The save replaces the bad text under the record's own key, while the backup keeps it.
    Storage::SaveAllRepositories(fake.scene);
    EXPECT_EQ(Engine::KeyValueStore::GetString("STAGE_REPOSITORY_CORRUPT"), unreadable);
    EXPECT_NE(Engine::KeyValueStore::GetString("STAGE_REPOSITORY"), unreadable);
}

TEST_F(StorageTest, ASaveThatFailsChangesNothingAndTheNextOneWritesEverything) {
    Testing::FailingKeyValueStore& store = Testing::FailingKeyValueStore::Install();
    FakeScene fake;
    LoadAndInitialize(fake);
    fake.repository<StageRepository>().entity.count = 1;
    // A successful save gives the baseline that the failed one must leave untouched.
    Storage::SaveAllRepositories(fake.scene);
    const std::string saved = Engine::KeyValueStore::GetString("STAGE_REPOSITORY");

    fake.repository<StageRepository>().entity.count = 2;
    fake.repository<AdsRepository>().entity.isADSEnabled = false;
    store.failWrites = true;
    Storage::SaveAllRepositories(fake.scene);
    EXPECT_TRUE(
        AnErrorLineMentions("the game was not saved (Key-value store (test): database or disk is full)"));
    // The stored text is still the one with count 1. The store's copy in memory does not run ahead
    // either: it still says true for the ads record, although the entity is already false.
    EXPECT_EQ(Engine::KeyValueStore::GetString("STAGE_REPOSITORY"), saved);
    EXPECT_TRUE(Storage::GetRepoData("ADS_REPO", {}).json.find("true") != std::string::npos);

    store.failWrites = false;
    // Nothing is changed between the two saves, so writing count 2 and false here shows that the
    // failed save did not mark the changes as done.
    Storage::SaveAllRepositories(fake.scene);
    EXPECT_EQ(StorageCipher::Decrypt(Engine::KeyValueStore::GetString("ADS_REPO")),
              R"({"id":"ADS_REPO","version":1,"json":"{\"isADSEnabled\":false}"})");
    EXPECT_EQ(Storage::GetRepoData("STAGE_REPOSITORY", {}).json, R"({"note":"default note","count":2})");
}

TEST_F(StorageTest, AnUnreadableTextThatCannotBeKeptYetIsNotOverwrittenUntilItIs) {
    Testing::FailingKeyValueStore& store = Testing::FailingKeyValueStore::Install();
    // Has to be stored before failWrites is set, or the bad text would not get in at all.
    Engine::KeyValueStore::SetString("SKINS_REPOSITORY", "unreadable");
    store.failWrites = true;
    FakeScene fake;
    LoadAndInitialize(fake);
    EXPECT_TRUE(AnErrorLineMentions("the stored text cannot be kept yet"));
    EXPECT_FALSE(Engine::KeyValueStore::HasKey("SKINS_REPOSITORY_CORRUPT"));

    // Writing now would destroy the only copy, because the backup does not exist yet. The store
    // keeps refusing for this record until the backup has succeeded.
    Storage::SaveAllRepositories(fake.scene);  // still failing: nothing is written over it
    EXPECT_EQ(Engine::KeyValueStore::GetString("SKINS_REPOSITORY"), "unreadable");

    store.failWrites = false;
    Storage::SaveAllRepositories(fake.scene);
    // Once writes work again, a single save does both steps: the old text goes to the backup key
    // and the new record takes its place.
    EXPECT_EQ(Engine::KeyValueStore::GetString("SKINS_REPOSITORY_CORRUPT"), "unreadable");
    EXPECT_NE(Engine::KeyValueStore::GetString("SKINS_REPOSITORY"), "unreadable");
}

TEST_F(StorageTest, SavesWriteNothingUntilTheSceneIsLoaded) {
    FakeScene fake;
    // True only when none of the three ids has a key, so a save that wrote just some of the
    // records is caught too.
    const auto nothingStored = [] {
        for (const char* id : kRecordIds) {
            if (Engine::KeyValueStore::HasKey(id)) return false;
        }
        return true;
    };
    Storage::SaveAllRepositories(fake.scene);  // before any load
    EXPECT_TRUE(nothingStored());

    const Engine::RoutineHandle load = Storage::LoadAsync(fake.scene);
    Frame();
    // One frame in, the pass is still running and some records have not been read. A save here
    // could put defaults over stored progress.
    Storage::SaveAllRepositories(fake.scene);  // focus lost while loading
    EXPECT_TRUE(nothingStored());

    while (!load.done()) Frame();
    // A loaded state belongs to one scene: the finished load of the first does not permit a save
    // of this one.
    FakeScene other;
    Storage::SaveAllRepositories(other.scene);  // a scene whose records were never loaded
    // Until initialization the entities hold their built-in defaults, not the loaded values, so
    // saving them would overwrite real records.
    Storage::SaveAllRepositories(fake.scene);   // loaded, but no repository has initialised
    EXPECT_TRUE(nothingStored());

    const Engine::RoutineHandle initialize = fake.scene.repositoriesBase().InitializeAllRepositories();
    while (!initialize.done()) Frame();
    Storage::SaveAllRepositories(fake.scene);
    EXPECT_FALSE(nothingStored());
}

class StorageFileTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "gravlo-storage-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the folder name is taken from the pattern
        // only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw on a filesystem error, so a failed
        // cleanup does not fail the test.
        fs::remove_all(folder_, ignored);
    }
    // A process-like start over the save database: fresh engine state, fresh store instance.
    void Launch() {
        Engine::Runtime::Reset();
        PrepareProcess();
        // A new store instance over the same file makes the next load read from the database
        // instead of from what an earlier instance held in memory.
        Engine::KeyValueStore::Use(std::make_unique<Engine::KeyValueStoreSqlite>(database()));
    }
    fs::path database() const { return folder_ / "save.db"; }

    fs::path folder_;
};

TEST_F(StorageFileTest, ASavedGameLoadsInTheNextLaunch) {
    Launch();
    {
        // The inner block destroys the first scene before the second launch resets the engine.
        FakeScene fake;
        LoadAndInitialize(fake);
        fake.repository<StageRepository>().entity = {};
        // Quotes and a newline have to survive two levels of JSON escaping, the entity inside the
        // record, as well as encryption.
        fake.repository<StageRepository>().entity.note = "stage \"7\"\n";
        fake.repository<StageRepository>().entity.count = 7;
        fake.repository<AdsRepository>().entity.isADSEnabled = false;
        Storage::SaveAllRepositories(fake.scene);
    }
    Launch();
    FakeScene fake;
    LoadAndInitialize(fake);
    EXPECT_EQ(fake.repository<StageRepository>().entity.note, "stage \"7\"\n");
    EXPECT_EQ(fake.repository<StageRepository>().entity.count, 7);
    EXPECT_FALSE(fake.repository<AdsRepository>().entity.isADSEnabled);
    EXPECT_EQ(fake.repository<SkinsRepository>().entity.note, "default note");
    for (const char* id : kRecordIds) {
        const RepoData record = Storage::GetRepoData(id, {});
        EXPECT_EQ(record.id, id);
        EXPECT_EQ(record.version, 1);
    }
}

// Saves again and again, each time with new content, and reports every save that has returned.
void SaveAgainAndAgain(const fs::path& database, const std::function<void(long)>& saved) {
    // Opens its own store on the given path, then loads first, as saves before that would write
    // nothing.
    Engine::KeyValueStore::Use(std::make_unique<Engine::KeyValueStoreSqlite>(database));
    FakeScene fake;
    LoadAndInitialize(fake);
    // The loop has no exit; it runs until it is stopped from outside.
    for (int n = 0;; ++n) {
        fake.repository<StageRepository>().entity.count = n;
        // The length runs from 0 to 499 and starts again, so 499 is followed by 0. Records thus
        // grow and shrink between saves instead of being rewritten at one size.
        fake.repository<StageRepository>().entity.note = std::string(static_cast<std::size_t>(n % 500), 'x');
        fake.repository<SkinsRepository>().entity.count = n;
        fake.repository<AdsRepository>().entity.isADSEnabled = n % 2 == 0;
        Storage::SaveAllRepositories(fake.scene);
        // Reported after the save has returned, so a reported number is a lower bound for what the
        // database must hold.
        saved(n);
    }
}

TEST_F(StorageFileTest, AKillWhileSavingLeavesEveryRecordReadable) {
    // The fixed seed gives the same sequence of delays in every run.
    std::mt19937 random(7);
    // The database is kept between rounds, so a later round starts from what the previous kill
    // left behind, though its counter begins at 0 again.
    for (int round = 0; round < 3; ++round) {
        const int killAfter = std::uniform_int_distribution<int>(0, 15)(random);
        const long saved =
            Testing::KillWhileWriting(
                [this](const std::function<void(long)>& written) { SaveAgainAndAgain(database(), written); },
                killAfter)
                .lastReported;

        // Opens the database afresh after the kill. The count found may be above the last reported
        // number, when the kill fell between a finished save and its report, but it must not be
        // below it.
        Launch();
        FakeScene fake;
        LoadAndInitialize(fake);
        // A damaged record would be replaced by its default during loading, so the repositories
        // alone could hide the damage; the error log would still show it.
        EXPECT_FALSE(AnErrorLineMentions("cannot be read")) << "round " << round;
        for (const char* id : kRecordIds) {
            const std::string stored = Engine::KeyValueStore::GetString(id);
            // Decrypts and parses the stored text directly, without the load pass and its fallback
            // to defaults.
            const auto record = Engine::FromJson<RepoData>(StorageCipher::Decrypt(stored));
            EXPECT_EQ(record.id, id);
        }
        // Each save writes the stage record first; the last returned save is in it.
        EXPECT_GE(fake.repository<StageRepository>().entity.count, saved) << "round " << round;
    }
}

}  // namespace
