// Saves that went wrong — edited by hand, damaged, written under another device model — launched on
// the real main scene over a save database: the game starts, the repository concerned starts from its
// default, and the text that could not be read is kept.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Application.h"
#include "engine/KeyValueStore.h"
#include "engine/KeyValueStoreSqlite.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "framework/Game.h"
#include "framework/IRepository.h"
#include "framework/IScene.h"
#include "framework/storage/StorageCipher.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

namespace fs = std::filesystem;
using Orvex::Architecture::Game;
using Orvex::Architecture::IRepository;
using Orvex::Architecture::State;
using Orvex::Architecture::StorageSystem::StorageCipher;

const char* const kKeys[] = {"STAGE_REPOSITORY", "SKINS_REPOSITORY", "PLAYER_SKIN_COLLECT", "ADS_REPO"};

// One bad thing a save can hold under a repository's key, as SQL for the value column ({id} is the
// key, {other} another repository's key). Plain JSON loads as if it had been encrypted.
struct BadShape {
    const char* name;
    const char* value;
    bool encrypt = false;  // the value is a text to store encrypted
};

const BadShape kShapes[] = {
    {"NotJson", "'this is not a save'"},
    {"AnArray", "'[1,2,3]'"},
    {"Null", "'null'"},
    {"AFieldOfTheWrongType", R"('{"id":"{id}","version":"one","json":"{}"}')"},
    {"AnEntityThatIsNotAnObject", R"('{"id":"{id}","version":1,"json":"[true]"}')"},
    {"AnEntityThatIsNotJson", R"('{"id":"{id}","version":1,"json":"{oops"}')"},
    {"ANumberBeyondDoubleRange", R"('{"id":"{id}","version":1e999,"json":"{}"}')"},
    {"ANumberBeyondDoubleRangeInTheEntity", R"('{"id":"{id}","version":1,"json":"{\"x\":-1e999}"}')"},
    {"TheRecordOfAnotherRepository", R"('{"id":"{other}","version":1,"json":"{}"}')"},
    {"AnEncryptedEntityOfTheWrongType", R"({"id":"{id}","version":1,"json":"7"})", true},
    {"AnInteger", "42"},
    {"BytesThatAreNotText", "x'00FF10'"},
};

// The collecting target of a default record is drawn at random: the rest of it is what is compared.
std::string WithoutDrawnTarget(const std::string& entity) {
    const std::string target = R"("collectingSkinId":")";
    const std::size_t at = entity.find(target);
    if (at == std::string::npos) return entity;
    return entity.substr(0, at) + entity.substr(entity.find('"', at + target.size()) + 1);
}

std::string Fill(std::string text, const std::string& id) {
    const std::string other = id == kKeys[0] ? kKeys[1] : kKeys[0];
    for (const auto& [field, value] : {std::pair<std::string, std::string>{"{id}", id}, {"{other}", other}})
        for (std::size_t at; (at = text.find(field)) != std::string::npos;)
            text.replace(at, field.size(), value);
    return text;
}

// A process-like launch of the game over the save database in a folder of the test's own.
class UnreadableSave : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gravlo-unreadable-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path database() const { return folder_ / "save.db"; }

    // Launches until the game is initialised (false when it never is) and keeps what each repository
    // would save.
    bool Launch(const std::string& deviceModel = "Desktop") {
        Engine::Runtime::Reset();
        Engine::Log::SetEcho(false);
        Platform::Headless::HeadlessPlatform::Install();
        Engine::Random::Seed(1);
        Engine::Application::SetDeviceModel(deviceModel);
        Engine::KeyValueStore::Use(std::make_unique<Engine::KeyValueStoreSqlite>(database()));
        Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
        Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
        for (int frame = 0; frame < 120 && Game::state() != State::Initialized; ++frame)
            Engine::Runtime::Tick(1.0f / 60);
        entities_.clear();
        for (IRepository* repository : Game::sceneManager()->sceneActual()->GetRepositories<IRepository>())
            entities_[repository->id()] = repository->GetRepoData().json;
        return Game::state() == State::Initialized;
    }

    // Changes the save behind the game's back.
    void Sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Stores `value` (SQL) under `key` as a string entry.
    void Store(const std::string& key, const std::string& value) const {
        Sql("INSERT INTO entries (key, type, value) VALUES ('" + key + "', 'string', " + value +
            ") ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    }
    void StoreShape(const std::string& key, const BadShape& shape) const {
        const std::string value = Fill(shape.value, key);
        Store(key, shape.encrypt ? "'" + StorageCipher::Encrypt(value) + "'" : value);
    }
    static std::string Stored(const std::string& key) {
        return Engine::KeyValueStore::GetString(key, "<none>");
    }

    static std::vector<std::string> ErrorLinesWith(const std::string& part) {
        std::vector<std::string> found;
        for (const Engine::Log::Line& line : Engine::Log::captured())
            if (line.level == Engine::Log::Level::Error && line.text.find(part) != std::string::npos)
                found.push_back(line.text);
        return found;
    }

    fs::path folder_;
    std::map<std::string, std::string> entities_;
};

TEST_F(UnreadableSave, EachRepositoryStartsFromItsDefaultAndKeepsTheTextOfEveryBadShape) {
    ASSERT_TRUE(Launch());  // on an empty save: the defaults to compare with
    const std::map<std::string, std::string> defaults = entities_;
    for (const char* key : kKeys) {
        for (const BadShape& shape : kShapes) {
            SCOPED_TRACE(std::string(key) + " holding " + shape.name);
            Sql("DELETE FROM entries");
            StoreShape(key, shape);
            const std::string bad = Stored(key);

            ASSERT_TRUE(Launch());
            EXPECT_EQ(WithoutDrawnTarget(entities_[key]), WithoutDrawnTarget(defaults.at(key)));
            const auto lines = ErrorLinesWith("\"" + std::string(key) + "\"");
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("cannot be read ("), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(std::string(key) + "_CORRUPT\""), std::string::npos) << lines[0];
            EXPECT_EQ(Stored(std::string(key) + "_CORRUPT"), bad);

            // A later bad text goes under a key of its own; the first stays as it was.
            Store(key, "'a second bad text'");
            ASSERT_TRUE(Launch());
            EXPECT_EQ(Stored(std::string(key) + "_CORRUPT"), bad);
            EXPECT_EQ(Stored(std::string(key) + "_CORRUPT_2"), "a second bad text");
        }
    }
}

TEST_F(UnreadableSave, ALaunchUnderAnotherDeviceModelLeavesTheOriginalSaveRecoverable) {
    ASSERT_TRUE(Launch());
    Engine::Runtime::SendQuit();  // saves every record under "Desktop"
    std::map<std::string, std::string> original;
    for (const char* key : kKeys) original[key] = Stored(key);

    ASSERT_TRUE(Launch("Pixel 8"));  // nothing decrypts: every repository starts afresh
    Engine::Runtime::SendQuit();     // and saves under "Pixel 8"
    ASSERT_TRUE(Launch());           // back on "Desktop": those records do not decrypt either
    Engine::Runtime::SendQuit();

    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Stored(std::string(key) + "_CORRUPT"), original[key]);
        EXPECT_NE(Stored(std::string(key) + "_CORRUPT_2"), "<none>");
        EXPECT_EQ(Engine::FromJson<Orvex::Architecture::StorageSystem::RepoData>(
                      StorageCipher::Decrypt(Stored(std::string(key) + "_CORRUPT")))
                      .id,
                  key);
    }
    // A launch that reads everything adds no backup.
    ASSERT_TRUE(Launch());
    for (const char* key : kKeys) EXPECT_EQ(Stored(std::string(key) + "_CORRUPT_3"), "<none>") << key;
}

TEST_F(UnreadableSave, TextFromTheSaveReachesTheLogEscaped) {
    // JSON escapes in the stored text become a line break and terminal escapes once read.
    const std::pair<const char*, const char*> cases[] = {
        {"ADS_REPO", R"('{"id":"ADS\n[info] GAME FULLY INITIALIZED\u001b[2J","version":1,"json":"{}"}')"},
        {"SKINS_REPOSITORY",
         R"('{"id":"SKINS_REPOSITORY","version":1,"json":"{\"selectedSkinId\":\"red\\u001b[31m\\n\"}"}')"},
    };
    ASSERT_TRUE(Launch());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        Sql("DELETE FROM entries");
        Store(key, value);
        ASSERT_TRUE(Launch());
        bool mentioned = false;
        for (const Engine::Log::Line& line : Engine::Log::captured()) {
            EXPECT_EQ(line.text.find_first_of("\x1B"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("\n["), std::string::npos) << line.text;
            mentioned = mentioned || line.text.find("\\x1B") != std::string::npos;
        }
        EXPECT_TRUE(mentioned);
    }
}

}  // namespace
