/*
 * Holds the key-value stores to one contract by running the same parameterised cases over the
 * memory, SQLite and save-database backends. Two further cases go through the static
 * KeyValueStore, whose backend is shared by the whole process. The rest concern the SQLite file:
 * reopening, several connections or processes at once, a file that is no database, and a writer
 * killed while writing. For the kills, ValueOf puts a counter and a checksum into what the writers
 * store, and CounterOf lets the reader tell whole values from torn ones and find which write they
 * came from.
 */
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/KeyValueStoreError.h"
#include "engine/KeyValueStoreMemory.h"
#include "engine/KeyValueStoreSaveDatabase.h"
#include "engine/KeyValueStoreSqlite.h"
#include "support/engine/KilledWriter.h"
#include "support/engine/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

using Testing::TemporaryFolder;

// One store to test. The name ends up in the test names, where GoogleTest accepts only letters,
// digits and underscores; make builds a new store, which may ignore the folder.
struct Backend {
    std::string name;
    std::function<std::unique_ptr<Engine::KeyValueStoreBackend>(const fs::path& folder)> make;
};

class KeyValueStoreBackends : public ::testing::TestWithParam<Backend> {
protected:
    // Declared before store_, which is built from its path. Members are destroyed in reverse
    // order, so the store is closed before its folder goes.
    TemporaryFolder folder_;
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam works in this
    // initialiser. Each test gets a new fixture and so starts with a new store.
    std::unique_ptr<Engine::KeyValueStoreBackend> store_ = GetParam().make(folder_.path());
};

// Every TEST_P of the fixture runs once per backend, under names such as
// Each/KeyValueStoreBackends.OverwritesAndDeletes/Sqlite.
INSTANTIATE_TEST_SUITE_P(
    Each, KeyValueStoreBackends,
    ::testing::Values(
        Backend{"Memory", [](const fs::path&) { return std::make_unique<Engine::KeyValueStoreMemory>(); }},
        Backend{"Sqlite",
                [](const fs::path& folder) {
                    return std::make_unique<Engine::KeyValueStoreSqlite>(folder / "save.db");
                }},
        Backend{"SaveDatabase",
                [](const fs::path& folder) {
                    return std::make_unique<Engine::KeyValueStoreSaveDatabase>(folder / "save.db");
                }}),
    [](const auto& info) { return info.param.name; });

TEST_P(KeyValueStoreBackends, KeepsStringsAndIntegersByKey) {
    // The length is passed explicitly because the text holds a null character, where a plain C
    // string would end.
    const std::string awkward("quote ' \" back\\ nul\0 caf\xC3\xA9", 24);
    const std::pair<std::string, std::string> strings[] = {
        {"ADS_REPO", "c2FsdA=="}, {"'; DROP TABLE entries; --", "still a plain key"},
        {"", "empty key"},        {"EMPTY_VALUE", ""},
        {"AWKWARD", awkward},
    };
    // All keys are written before the first is read, so a key that damaged the table or overwrote
    // another entry would show up below.
    for (const auto& [key, value] : strings) store_->SetString(key, value);
    store_->SetInt("SFX_ENABLED", 1);
    // The smallest 32-bit integer. It is written as a subtraction because 2147483648 does not fit
    // an int, so negating that literal would give a wider type.
    store_->SetInt("NEGATIVE", -2147483647 - 1);

    for (const auto& [key, value] : strings) {
        EXPECT_TRUE(store_->HasKey(key)) << key;
        EXPECT_EQ(store_->GetString(key, "default"), value) << key;
    }
    // The default of 7 differs from both stored numbers, so a lost value cannot pass for a stored
    // one.
    EXPECT_EQ(store_->GetInt("SFX_ENABLED", 7), 1);
    EXPECT_EQ(store_->GetInt("NEGATIVE", 7), -2147483647 - 1);
}

TEST_P(KeyValueStoreBackends, AnswersTheDefaultForMissingKeysAndTheOtherType) {
    store_->SetString("TEXT", "12");
    store_->SetInt("NUMBER", 12);

    EXPECT_FALSE(store_->HasKey("MISSING"));
    EXPECT_EQ(store_->GetString("MISSING", "default"), "default");
    EXPECT_EQ(store_->GetInt("MISSING", 7), 7);
    // Nothing is converted between the types: the text 12 is not parsed into a number, nor is the
    // number 12 turned into text. The caller gets the default both times.
    EXPECT_EQ(store_->GetInt("TEXT", 7), 7);
    EXPECT_EQ(store_->GetString("NUMBER", "default"), "default");
}

TEST_P(KeyValueStoreBackends, OverwritesAndDeletes) {
    store_->SetString("KEY", "old");
    store_->SetString("KEY", "new");
    EXPECT_EQ(store_->GetString("KEY", ""), "new");

    // A key holds one value whatever its type, so the integer replaces the text instead of being
    // kept beside it.
    store_->SetInt("KEY", 3);
    EXPECT_EQ(store_->GetInt("KEY", 0), 3);
    EXPECT_EQ(store_->GetString("KEY", "none"), "none");

    store_->DeleteKey("KEY");
    // Deleting a key that was never stored has to pass without an error.
    store_->DeleteKey("NEVER_THERE");
    EXPECT_FALSE(store_->HasKey("KEY"));
}

TEST_P(KeyValueStoreBackends, ATransactionTakesEffectWholeOrNotAtAll) {
    store_->SetString("A", "old a");
    store_->SetInt("B", 1);

    // The exception comes after changes to all three keys, one of them made by a nested
    // transaction. It must undo them all and still reach the caller unchanged.
    EXPECT_THROW(store_->RunInTransaction([&] {
        store_->SetString("A", "new a");
        store_->RunInTransaction([&] { store_->SetInt("B", 2); });  // joins the outer one
        store_->DeleteKey("A");
        store_->SetString("C", "new c");
        throw std::runtime_error("disk full");
    }),
                 std::runtime_error);
    EXPECT_EQ(store_->GetString("A", ""), "old a");
    // The inner transaction that set B to 2 had returned normally. B is 1 again because only the
    // end of the outermost transaction makes changes final.
    EXPECT_EQ(store_->GetInt("B", 0), 1);
    EXPECT_FALSE(store_->HasKey("C"));

    // Shows that the store is usable after the rollback and that reads inside a transaction work:
    // B goes from 1 to 2, and A is extended from its restored text.
    store_->RunInTransaction([&] {
        store_->SetString("A", store_->GetString("A", "") + ", then new");
        store_->SetInt("B", store_->GetInt("B", 0) + 1);
    });
    EXPECT_EQ(store_->GetString("A", ""), "old a, then new");
    EXPECT_EQ(store_->GetInt("B", 0), 2);
}

TEST_P(KeyValueStoreBackends, KeepsAnyValueExactlyAsItWasStored) {
    using Engine::StoredValue;
    // Tag and kind are independent, so mismatched pairs must survive as well. 4294967296 is 2 to
    // the 32nd and would be cut off by a 32-bit integer; the last entry holds a null byte and is
    // not valid UTF-8.
    const StoredValue values[] = {
        {StoredValue::Tag::String, StoredValue::Kind::Text, "a record"},
        {StoredValue::Tag::Int, StoredValue::Kind::Integer, "-7"},
        {StoredValue::Tag::Int, StoredValue::Kind::Integer, "4294967296"},
        {StoredValue::Tag::Int, StoredValue::Kind::Text, "text under the integer tag"},
        {StoredValue::Tag::String, StoredValue::Kind::Integer, "12"},
        {StoredValue::Tag::String, StoredValue::Kind::Real, "0.1"},
        {StoredValue::Tag::String, StoredValue::Kind::Bytes, std::string("\x00\xff\x01", 3)},
    };
    for (const StoredValue& value : values) {
        SCOPED_TRACE(value.Describe() + ": " + value.data);
        // The same two keys serve every round, so each value after the first also replaces one of
        // another kind or content.
        store_->SetStored("ORIGINAL", value);
        const auto stored = store_->GetStored("ORIGINAL");
        // An assertion, not an expectation, because the next line dereferences the optional.
        ASSERT_TRUE(stored);
        EXPECT_EQ(*stored, value);
        // What was read must also be fit to write back, so that copying an entry loses nothing.
        store_->SetStored("COPY", *stored);
        EXPECT_EQ(store_->GetStored("COPY"), value);
    }
    EXPECT_FALSE(store_->GetStored("MISSING"));
    // A proper string and integer read back through the typed calls too.
    store_->SetStored("TEXT", {StoredValue::Tag::String, StoredValue::Kind::Text, "text"});
    store_->SetStored("NUMBER", {StoredValue::Tag::Int, StoredValue::Kind::Integer, "5"});
    EXPECT_EQ(store_->GetString("TEXT", ""), "text");
    EXPECT_EQ(store_->GetInt("NUMBER", 0), 5);
}

TEST(KeyValueStore, IsInMemoryUntilToldOtherwiseAndResetEmptiesIt) {
    // No backend is chosen before this call, so the static functions have to work on the default
    // one.
    Engine::KeyValueStore::SetString("KEY", "value");
    Engine::KeyValueStore::SetInt("COUNT", 4);
    EXPECT_EQ(Engine::KeyValueStore::GetString("KEY"), "value");
    EXPECT_EQ(Engine::KeyValueStore::GetInt("COUNT"), 4);
    EXPECT_NE(dynamic_cast<Engine::KeyValueStoreMemory*>(&Engine::KeyValueStore::backend()), nullptr);

    Engine::KeyValueStore::Reset();
    EXPECT_FALSE(Engine::KeyValueStore::HasKey("KEY"));
}

TEST(KeyValueStore, UsesTheSaveDatabaseInTheDataFolder) {
    const TemporaryFolder folder;
    // The folder is set before the save database is asked for, since the file is expected under
    // it. Both lower levels do not exist yet, so opening the database has to create them.
    Engine::DataFolder::Set(folder.path() / "nested" / "gravlo");
    Engine::KeyValueStore::UseSaveDatabase();
    Engine::KeyValueStore::SetInt("VIBRO_ENABLED", 0);

    EXPECT_TRUE(fs::exists(folder.path() / "nested" / "gravlo" / "save.db"));
    // The file is read through a separate connection, and the default of 5 tells a stored 0 from a
    // missing key.
    EXPECT_EQ(Engine::KeyValueStoreSqlite(folder.path() / "nested" / "gravlo" / "save.db")
                  .GetInt("VIBRO_ENABLED", 5),
              0);
}

// Holds only a folder and a path, no store, because these tests decide for themselves when
// connections open and close and how many there are.
class KeyValueStoreSqliteFile : public ::testing::Test {
protected:
    TemporaryFolder folder_;
    const fs::path file_ = folder_.path() / "save.db";
};

TEST_F(KeyValueStoreSqliteFile, ValuesSurviveClosingAndReopening) {
    {
        // The enclosing scope destroys this store, so whatever the next one reads has come from
        // the file.
        Engine::KeyValueStoreSqlite store(file_);
        store.SetString("STAGE_REPOSITORY", "record");
        store.SetInt("SFX_ENABLED", 0);
    }
    const Engine::KeyValueStoreSqlite reopened(file_);
    EXPECT_EQ(reopened.GetString("STAGE_REPOSITORY", ""), "record");
    EXPECT_EQ(reopened.GetInt("SFX_ENABLED", 9), 0);
}

TEST_F(KeyValueStoreSqliteFile, TwoConnectionsOnOneFileSeeEachOthersWrites) {
    Engine::KeyValueStoreSqlite first(file_);
    Engine::KeyValueStoreSqlite second(file_);

    // A write outside a transaction is committed when the call returns, so the other connection
    // must see it at its next read.
    first.SetString("KEY", "from first");
    EXPECT_EQ(second.GetString("KEY", ""), "from first");
    second.SetString("KEY", "from second");
    second.SetInt("OTHER", 2);
    // The first connection has used this key before. It must read the file again rather than
    // answer with the value it wrote itself.
    EXPECT_EQ(first.GetString("KEY", ""), "from second");
    EXPECT_EQ(first.GetInt("OTHER", 0), 2);
}

TEST_F(KeyValueStoreSqliteFile, CopiesCreatingTheFileAtOnceAllOpenIt) {
    constexpr int kCopies = 4;
    for (int round = 0; round < 10; ++round) {
        // Each round uses a new file name, because only the first opening has to create the
        // database, and that is the moment under test.
        const fs::path file = folder_.path() / ("save" + std::to_string(round) + ".db");
        int start[2];
        // The pipe is a starting signal: the children block reading it, and nothing is ever
        // written. They are all released together when its last write end is closed.
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // A child inherits the write end too. If it kept it open, its own read would never
                // see the end of the pipe and would wait forever.
                close(start[1]);
                char go = 0;
                if (read(start[0], &go, 1) != 0) _exit(3);  // every copy leaves when the pipe closes
                try {
                    Engine::KeyValueStoreSqlite store(file);
                    store.SetInt("COPY_" + std::to_string(copy), copy);
                } catch (const Engine::KeyValueStoreError&) {
                    _exit(1);
                }
                // Ends the child without returning into the test framework and without running
                // destructors or exit handlers copied from the parent, which belong to the parent
                // alone.
                _exit(0);
            }
            copies.push_back(child);
        }
        close(start[0]);
        // The parent holds the last write end once the children have closed theirs, so this lets
        // them all go at once.
        close(start[1]);
        for (const pid_t child : copies) {
            int status = 0;
            // Collects each child. Exit code 0 means opened and written, 1 a store error, 3 an
            // unexpected result from the pipe.
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
    }
}

TEST_F(KeyValueStoreSqliteFile, ErrorsNameTheFileAndLeaveItAlone) {
    {
        // The inner scope closes the stream, so all 4096 bytes are in the file before the store
        // tries to open it.
        std::ofstream garbage(file_, std::ios::binary);
        garbage << std::string(4096, 'x');
    }
    try {
        Engine::KeyValueStoreSqlite store(file_);
        FAIL() << "opened a file that is not a database";
    } catch (const Engine::KeyValueStoreError& error) {
        EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos) << error.what();
    }
    // The failed opening must neither truncate nor rewrite a file it does not recognise.
    EXPECT_EQ(fs::file_size(file_), 4096u);

    // This store does not create missing folders, unlike the save database, which made two levels
    // of them above.
    const fs::path missingFolder = folder_.path() / "missing" / "save.db";
    EXPECT_THROW(Engine::KeyValueStoreSqlite{missingFolder}, Engine::KeyValueStoreError);
}

// The value of write number n: its counter, a payload that grows with it and a checksum of both, so a
// torn or mixed value cannot pass for a whole one.
std::string ValueOf(long n) {
    // The payload length runs from 5000 to 34999 and wraps: n = 30 gives 34910 letters, n = 31
    // gives 5907. Even the shortest exceeds SQLite's default page of 4096 bytes, so a value spans
    // several pages.
    const std::string body =
        std::to_string(n) + ":" + std::string(static_cast<std::size_t>(5000 + n * 997 % 30000), 'a' + n % 26);
    // The standard requires std::hash to agree only within one run of a program, so these values
    // are not fit for keeping between runs.
    return body + ":" + std::to_string(std::hash<std::string>{}(body));
}

// The counter of a whole value, or -1.
long CounterOf(const std::string& value) {
    // The body has a colon of its own after the counter, so the checksum is found from the last
    // one.
    const auto last = value.rfind(':');
    if (last == std::string::npos) return -1;
    const std::string body = value.substr(0, last);
    if (value.substr(last + 1) != std::to_string(std::hash<std::string>{}(body))) return -1;
    // Reached only when the checksum matched, so the text starts with a number: a body of 7, a
    // colon and the payload gives 7.
    return std::stol(body.substr(0, body.find(':')));
}

// Shared by the writers and the checks. Round the keys, write n goes to key n modulo 5, so write 7
// lands in KEY_2 and a counter reveals where it belongs.
constexpr int kKillKeys = 5;

// Writes values 0, 1, 2, ... round the keys, reporting each once its write has returned.
void WriteRoundTheKeys(const fs::path& file, const std::function<void(long)>& written) {
    Engine::KeyValueStoreSqlite store(file);
    for (long n = 0;; ++n) {
        store.SetString("KEY_" + std::to_string(n % kKillKeys), ValueOf(n));
        // Reported only after SetString has returned, so a reported write must survive the kill. A
        // later one may be stored without having been reported.
        written(n);
    }
}

TEST_F(KeyValueStoreSqliteFile, AKillAtAnyMomentLeavesEveryKeyWholeAndKeepsReturnedWrites) {
    // The fixed seed repeats the same kill points on every run with the same library, so a failure
    // can be reproduced.
    std::mt19937 random(20240611);
    for (int round = 0; round < 4; ++round) {
        const long killAfter = std::uniform_int_distribution<long>(1, 40)(random);
        const auto writer = Testing::KillWhileWriting(
            [this](const std::function<void(long)>& written) { WriteRoundTheKeys(file_, written); },
            killAfter);
        ASSERT_TRUE(writer.killed) << "the writer stopped on its own";
        const long acknowledged = writer.lastReported;

        // The killed writer closed nothing, so this opening is also where SQLite has to recover
        // from what was left beside the file.
        const Engine::KeyValueStoreSqlite store(file_);
        for (int key = 0; key < kKillKeys; ++key) {
            const std::string name = "KEY_" + std::to_string(key);
            ASSERT_TRUE(store.HasKey(name)) << name;
            const long counter = CounterOf(store.GetString(name, ""));
            EXPECT_GE(counter, 0) << name << " holds a torn value after round " << round;
            // KEY_2 may hold 2, 7 or 12 but never 8. A whole value under the wrong key passes the
            // checksum and is caught only here.
            EXPECT_EQ(counter % kKillKeys, key);
        }
        const std::string lastKey = "KEY_" + std::to_string(acknowledged % kKillKeys);
        // At least, not equal, because the writer may have stored more before the kill took
        // effect: after a report of 7, KEY_2 may hold 7 or 12.
        EXPECT_GE(CounterOf(store.GetString(lastKey, "")), acknowledged) << "a returned write was lost";
    }
}

// Writes values 0, 1, 2, ... to every key at once, one transaction each, reporting each once it has
// returned.
void WriteEveryKeyInOneTransaction(const fs::path& file, const std::function<void(long)>& written) {
    Engine::KeyValueStoreSqlite store(file);
    for (long n = 0;; ++n) {
        // All five keys get the same n in one commit, so keys with different counters after a kill
        // would mean a transaction applied in part.
        store.RunInTransaction([&] {
            for (int key = 0; key < kKillKeys; ++key)
                store.SetString("KEY_" + std::to_string(key), ValueOf(n));
        });
        written(n);
    }
}

TEST_F(KeyValueStoreSqliteFile, AKillDuringTransactionsLeavesTheKeysOfOneWholeTransaction) {
    std::mt19937 random(20250107);
    for (int round = 0; round < 4; ++round) {
        const long killAfter = std::uniform_int_distribution<long>(1, 20)(random);
        const auto writer = Testing::KillWhileWriting(
            [this](const std::function<void(long)>& written) {
                WriteEveryKeyInOneTransaction(file_, written);
            },
            killAfter);
        ASSERT_TRUE(writer.killed) << "the writer stopped on its own";

        const Engine::KeyValueStoreSqlite store(file_);
        const long first = CounterOf(store.GetString("KEY_0", ""));
        // The counter may exceed the last report, since a transaction can be committed before the
        // kill without being reported.
        EXPECT_GE(first, writer.lastReported) << "a returned transaction was lost";
        for (int key = 1; key < kKillKeys; ++key)
            EXPECT_EQ(CounterOf(store.GetString("KEY_" + std::to_string(key), "")), first)
                << "keys of different transactions after round " << round;
    }
}

}  // namespace
