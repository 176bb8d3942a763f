/*
 * Stores entries in one SQLite table with the type kept beside the value, so a read as the other
 * type finds no row and gives the default. Open sets up the database, then the constructor
 * prepares one statement per operation. The methods begin a use of their statement, bind its
 * parameters and step it. RunInTransaction puts such calls between BEGIN and COMMIT, and
 * inTransaction_ lets nested calls join.
 */
#include "engine/KeyValueStoreSqlite.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/KeyValueStoreError.h"

namespace Engine {

namespace {

// How long a write waits for another process that holds the database.
constexpr int kBusyTimeoutMilliseconds = 5000;
constexpr int kSetupRetryMilliseconds = 5;

// Both texts must match the CHECK list in the table definition, or writes are rejected.
constexpr std::string_view kStringType = "string";
constexpr std::string_view kIntType = "int";

std::string Where(const std::filesystem::path& file) {
    return file.string();
}

[[noreturn]] void Fail(sqlite3* connection, const std::filesystem::path& file, std::string_view operation) {
    throw KeyValueStoreError("Key-value store " + Where(file) + ": " + std::string(operation) +
                             " failed: " + (connection ? sqlite3_errmsg(connection) : "out of memory"));
}

}  // namespace

void KeyValueStoreSqlite::Closer::operator()(sqlite3* connection) const {
    // The v2 form also accepts statements not yet finalized and delays the real close until they
    // are.
    sqlite3_close_v2(connection);
}

KeyValueStoreSqlite::Connection KeyValueStoreSqlite::Open(const std::filesystem::path& file) {
    sqlite3* opened = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the check, because SQLite normally hands back a handle even when opening fails:
    // Fail reads its message, and the throw then closes it.
    Connection connection(opened);
    if (code != SQLITE_OK) Fail(connection.get(), file, "opening");
    sqlite3_extended_result_codes(connection.get(), 1);
    if (sqlite3_busy_timeout(connection.get(), kBusyTimeoutMilliseconds) != SQLITE_OK) {
        Fail(connection.get(), file, "setting the busy timeout");
    }
    // WAL keeps every commit atomic; FULL syncs each commit so it survives a kill, even a power cut.
    constexpr const char* kSetup =
        "PRAGMA journal_mode = WAL;"
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS entries ("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  type TEXT NOT NULL CHECK (type IN ('string', 'int')),"
        "  value NOT NULL"
        ") WITHOUT ROWID;";
    // Two processes creating the same file can be told "locked" at once, without the busy handler
    // (switching a new file to WAL): the setup is repeated until the busy timeout has passed.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMilliseconds);
    int setup = SQLITE_OK;
    while ((setup = sqlite3_exec(connection.get(), kSetup, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        // Extended codes keep the basic code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
        // & 0xFF is 5, SQLITE_BUSY. Other errors fail at once. The deadline is checked after an
        // attempt, which can itself wait, so the total may pass 5000 ms.
        if ((setup & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
            Fail(connection.get(), file, "opening the database");
        }
        sqlite3_sleep(kSetupRetryMilliseconds);
    }
    return connection;
}

// Preparing a statement needs the open connection and the table that Open creates. Members are
// initialized in the order the class declares them, not in the order of this list, so file_,
// connection_ and the statements must be declared in that order.
KeyValueStoreSqlite::KeyValueStoreSqlite(std::filesystem::path file)
    : file_(std::move(file)),
      connection_(Open(file_)),
      hasKey_(connection_.get(), "SELECT 1 FROM entries WHERE key = ?1", Where(file_)),
      select_(connection_.get(), "SELECT value FROM entries WHERE key = ?1 AND type = ?2", Where(file_)),
      upsert_(connection_.get(),
              "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3)"
              " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
              Where(file_)),
      delete_(connection_.get(), "DELETE FROM entries WHERE key = ?1", Where(file_)),
      begin_(connection_.get(), "BEGIN IMMEDIATE", Where(file_)),
      commit_(connection_.get(), "COMMIT", Where(file_)),
      rollback_(connection_.get(), "ROLLBACK", Where(file_)) {}

bool KeyValueStoreSqlite::HasKey(std::string_view key) const {
    auto use = hasKey_.Begin();
    return use.Bind(1, key).Step();
}

std::string KeyValueStoreSqlite::GetString(std::string_view key, std::string_view defaultValue) const {
    auto use = select_.Begin();
    if (!use.Bind(1, key).Bind(2, kStringType).Step()) return std::string(defaultValue);
    return use.ColumnText(0);
}

void KeyValueStoreSqlite::SetString(std::string_view key, std::string_view value) {
    // On a conflict the type is replaced along with the value, so a key that held an integer now
    // holds the string.
    auto use = upsert_.Begin();
    use.Bind(1, key).Bind(2, kStringType).Bind(3, value).Step();
}

int KeyValueStoreSqlite::GetInt(std::string_view key, int defaultValue) const {
    auto use = select_.Begin();
    if (!use.Bind(1, key).Bind(2, kIntType).Step()) return defaultValue;
    return use.ColumnInt(0);
}

void KeyValueStoreSqlite::SetInt(std::string_view key, int value) {
    auto use = upsert_.Begin();
    use.Bind(1, key).Bind(2, kIntType).Bind(3, std::int64_t{value}).Step();
}

void KeyValueStoreSqlite::DeleteKey(std::string_view key) {
    auto use = delete_.Begin();
    use.Bind(1, key).Step();
}

void KeyValueStoreSqlite::RunInTransaction(const std::function<void()>& work) {
    if (inTransaction_) return work();
    {
        // IMMEDIATE takes the write lock now, so no other writer can change what work reads before
        // it writes. If this throws, inTransaction_ is still false and there is nothing to roll
        // back.
        auto use = begin_.Begin();
        use.Step();
    }
    inTransaction_ = true;
    try {
        work();
        // Inside the try, so that a failed commit is rolled back too.
        auto use = commit_.Begin();
        use.Step();
    } catch (...) {
        // Cleared before the rollback, which may itself throw; left set, it would make later calls
        // run as nested, without a transaction.
        inTransaction_ = false;
        // A failed statement may already have ended the transaction itself.
        if (!sqlite3_get_autocommit(connection_.get())) {
            auto use = rollback_.Begin();
            use.Step();
        }
        throw;
    }
    inTransaction_ = false;
}

}  // namespace Engine
