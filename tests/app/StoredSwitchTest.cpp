// A stored setting that is neither 1 nor 0 — an edited save, a value from another program — reads as on
// with one error line naming the key and what it holds, and stays stored as it was until the player
// changes the setting.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/SoundSettings.h"
#include "app/VibroSettings.h"
#include "engine/KeyValueStore.h"
#include "engine/KeyValueStoreSqlite.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

using App::Settings::SoundSettings;
using App::Settings::VibroSettings;

// Ties a stored key to the getter and setter that use it, so the same test body runs over both
// settings.
struct SwitchUnderTest {
    const char* key;
    std::function<bool()> value;
    std::function<void(bool)> set;
};

// The entries are static functions and need no object, so the table stays good when the runtime is
// reset between cases.
const SwitchUnderTest kSwitches[] = {
    {SoundSettings::SFX_ENABLED, &SoundSettings::sfxEnabled, &SoundSettings::SetActive},
    {VibroSettings::VIBRO_ENABLED, &VibroSettings::isEnabled, &VibroSettings::SetActive},
};

// Keeps the error lines alone, in the order they were logged, so other log output cannot upset the
// counts in the tests.
std::vector<std::string> SwitchErrors() {
    std::vector<std::string> lines;
    for (const auto& line : Engine::Log::captured())
        if (line.level == Engine::Log::Level::Error) lines.push_back(line.text);
    return lines;
}

// The save database in a folder of the test's own, holding what an edit by hand can put there.
class SwitchDatabase {
public:
    SwitchDatabase() {
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("gravlo-switch-" + std::to_string(::getpid()));
        // Clears what an earlier database of this process, or an old process with the same id,
        // left behind. A folder that does not exist is no error here.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Opening the store also has to provide the entries table, since StoreInteger inserts into
        // it without creating it.
        Engine::KeyValueStore::Use(std::make_unique<Engine::KeyValueStoreSqlite>(folder_ / "save.db"));
    }
    ~SwitchDatabase() {
        // The store is reset first, so the folder is not deleted under a store that is still in
        // use.
        Engine::KeyValueStore::Reset();
        std::filesystem::remove_all(folder_);
    }
    // A copy's destructor would reset the store and delete the folder while the other object still
    // needs them.
    SwitchDatabase(const SwitchDatabase&) = delete;
    SwitchDatabase& operator=(const SwitchDatabase&) = delete;

    // `value` is SQL for the value column of an integer entry.
    void StoreInteger(const std::string& key, const std::string& value) const {
        // A second connection writes past the store's own setters, so the type column can say
        // 'int' while the value column holds a real or a text.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder_ / "save.db").c_str(), &db), SQLITE_OK);
        // The value goes in unquoted, so the caller picks its SQL type: 1.0 is a real, '1' with
        // its quotes a text. A key already present is overwritten instead of failing the insert.
        const std::string sql = "INSERT INTO entries (key, type, value) VALUES ('" + key + "', 'int', " +
                                value +
                                ") ON CONFLICT (key) DO UPDATE SET type = 'int', value = excluded.value";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

private:
    std::filesystem::path folder_;
};

// One way of putting a bad value under a key, with the words the error line must use for it.
struct OutOfRangeSwitch {
    const char* name;
    std::function<void(const std::string& key)> store;
    std::string held;  // as the error line names it
};

TEST(StoredSwitch, AValueThatIsNeitherOneNorZeroReadsAsOnNamedOnceAndKeptUntilChanged) {
    // The text case stores "0", which looks like off but must still read as on, because it is not
    // an integer.
    const OutOfRangeSwitch cases[] = {
        {"five", [](const std::string& key) { Engine::KeyValueStore::SetInt(key, 5); }, "holds 5"},
        {"two", [](const std::string& key) { Engine::KeyValueStore::SetInt(key, 2); }, "holds 2"},
        {"minus one", [](const std::string& key) { Engine::KeyValueStore::SetInt(key, -1); }, "holds -1"},
        {"a text", [](const std::string& key) { Engine::KeyValueStore::SetString(key, "0"); }, "holds text"},
    };
    for (const SwitchUnderTest& setting : kSwitches) {
        for (const OutOfRangeSwitch& c : cases) {
            SCOPED_TRACE(std::string(setting.key) + " holding " + c.name);
            // Drops what the case before logged; otherwise the count of exactly one error line
            // would fail from the second case on.
            Engine::Runtime::Reset();
            Engine::Log::SetEcho(false);
            c.store(setting.key);
            const std::string storedInt = std::to_string(Engine::KeyValueStore::GetInt(setting.key, 77));
            const std::string storedText = Engine::KeyValueStore::GetString(setting.key, "<none>");

            EXPECT_TRUE(setting.value());
            EXPECT_TRUE(setting.value()) << "read once";
            const auto lines = SwitchErrors();
            ASSERT_EQ(lines.size(), 1u);
            // The key in quotes must stand directly before the words for its value, as in "key"
            // holds 5.
            EXPECT_NE(lines[0].find(std::string("\"") + setting.key + "\" " + c.held), std::string::npos)
                << lines[0];
            EXPECT_EQ(std::to_string(Engine::KeyValueStore::GetInt(setting.key, 77)), storedInt);
            EXPECT_EQ(Engine::KeyValueStore::GetString(setting.key, "<none>"), storedText);

            // An explicit change replaces the bad value: 0 is stored, reads as off, and the error
            // count stays at the one line from before.
            setting.set(false);
            EXPECT_EQ(Engine::KeyValueStore::GetInt(setting.key, 77), 0);
            EXPECT_FALSE(setting.value());
            EXPECT_EQ(SwitchErrors().size(), 1u);
        }
    }
}

TEST(StoredSwitch, ReadsTheWholeStoredIntegerNotItsLow32Bits) {
    // 2^32 is 0 in its low 32 bits, 2^32 + 1 is 1: both must be refused, not read as off and on.
    const std::pair<const char*, const char*> cases[] = {{"4294967296", "holds 4294967296"},
                                                         {"4294967297", "holds 4294967297"},
                                                         {"1.0", "holds a real number"},
                                                         {"'1'", "holds text"}};
    // The last two cases need a value column that keeps the type it is given: SQLite's integer
    // affinity would turn both 1.0 and '1' into the integer 1, which is a valid setting.
    for (const SwitchUnderTest& setting : kSwitches) {
        for (const auto& [value, held] : cases) {
            SCOPED_TRACE(std::string(setting.key) + " holding " + value);
            Engine::Runtime::Reset();
            Engine::Log::SetEcho(false);
            // Lives for one pass of the loop, so the next case starts with an empty folder and a
            // new store.
            const SwitchDatabase database;
            database.StoreInteger(setting.key, value);
            EXPECT_TRUE(setting.value());
            const auto lines = SwitchErrors();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(std::string("\"") + setting.key + "\" " + held), std::string::npos)
                << lines[0];
        }
    }
}

TEST(StoredSwitch, OneAndZeroReadWithoutAWord) {
    for (const SwitchUnderTest& setting : kSwitches) {
        for (const int stored : {0, 1}) {
            SCOPED_TRACE(std::string(setting.key) + " = " + std::to_string(stored));
            Engine::Runtime::Reset();
            const SwitchDatabase database;
            // Writes along the same path as the refused values above, which shows that those are
            // refused for their value and not for the way they were written.
            database.StoreInteger(setting.key, std::to_string(stored));
            EXPECT_EQ(setting.value(), stored == 1);
            EXPECT_TRUE(SwitchErrors().empty());
        }
    }
}

}  // namespace
