/*
 * Keeps typed values in one SQLite table through a connection and a set of statements prepared
 * once, when the store is built. Opening either sets up the file for writing, repeating the setup
 * while another process holds the lock, or probes an existing file for reading. Each operation
 * then borrows a statement, binds its parameters, steps it, and resets it at the end of the scope.
 * RunInTransaction puts BEGIN and COMMIT around the same calls, with inTransaction_ letting nested
 * calls join the outer transaction.
 */
#include "engine/KeyValueStoreSqlite.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstdint>

#include "engine/KeyValueStoreError.h"

namespace Engine {

namespace {

// How long a setup waits for another process that is creating the same file.
constexpr int kSetupRetryMilliseconds = 5;

// These tags are written into the rows and listed in the table's CHECK, so a tag changed here
// alone would make inserts fail and leave rows already written unfound.
constexpr std::string_view kStringType = "string";
constexpr std::string_view kIntType = "int";

std::string Where(const std::filesystem::path& file) {
    return file.string();
}

// SQLite hands back no connection at all when it cannot allocate one, hence the separate text for
// null. The message is read from the connection, so this must run before another call on it
// replaces the error.
[[noreturn]] void Fail(sqlite3* connection, const std::filesystem::path& file, std::string_view operation) {
    throw KeyValueStoreError("Key-value store " + Where(file) + ": " + std::string(operation) +
                             " failed: " + (connection ? sqlite3_errmsg(connection) : "out of memory"));
}

// The suffix goes after the whole name, as SQLite does it: save.db gives save.db-wal, where
// replacing the extension would not.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

// The files an open may create beside each other, and which of them were there before it.
class CreatedFiles {
public:
    // Must be built before SQLite opens the file, because afterwards its own files could not be
    // told from those already there.
    explicit CreatedFiles(const std::filesystem::path& file)
        : database_(file), wal_(WithSuffix(file, "-wal")), shm_(WithSuffix(file, "-shm")) {
        std::error_code ignored;
        hadDatabase_ = std::filesystem::exists(database_, ignored);
        hadWal_ = std::filesystem::exists(wal_, ignored);
        hadShm_ = std::filesystem::exists(shm_, ignored);
    }

    // After a failed open (a full disk, say): what it made and left unusable goes. A database that
    // holds anything, and files another process already had, are never touched.
    void RemoveLeftovers() const {
        std::error_code ignored;
        // The conditions run in order, and the removal is tried only on a new database of zero
        // bytes. Once it is gone, its log and index have nothing to belong to and go as well,
        // whatever their size.
        const bool databaseGone = !hadDatabase_ && std::filesystem::exists(database_, ignored) &&
                                  std::filesystem::file_size(database_, ignored) == 0 &&
                                  std::filesystem::remove(database_, ignored);
        // An index shorter than its first page, or an empty log, only stops the next reader.
        constexpr std::uintmax_t kShortestIndex = 32768;
        // For a file that does not exist, file_size reports the largest possible number, so the
        // comparison is false and nothing is removed. An index of 0 bytes goes; one of 32768 bytes
        // stays unless the database went.
        if (!hadShm_ && (databaseGone || std::filesystem::file_size(shm_, ignored) < kShortestIndex)) {
            std::filesystem::remove(shm_, ignored);
        }
        if (!hadWal_ && (databaseGone || std::filesystem::file_size(wal_, ignored) == 0)) {
            std::filesystem::remove(wal_, ignored);
        }
    }

private:
    std::filesystem::path database_, wal_, shm_;
    bool hadDatabase_ = false, hadWal_ = false, hadShm_ = false;
};

}  // namespace

void KeyValueStoreSqlite::Closer::operator()(sqlite3* connection) const {
    // Unlike sqlite3_close, this form accepts a connection with unfinalized statements and frees
    // it once the last of them is finalized.
    sqlite3_close_v2(connection);
}

KeyValueStoreSqlite::Connection KeyValueStoreSqlite::Open(const std::filesystem::path& file,
                                                          const Options& options) {
    return options.readOnly ? OpenReadOnly(file, options) : OpenForWriting(file, options);
}

KeyValueStoreSqlite::Connection KeyValueStoreSqlite::OpenReadOnly(const std::filesystem::path& file,
                                                                  const Options& options) {
    // A database in WAL mode in a folder that cannot be written has no index file to share: it is
    // then read as a file nobody changes.
    Connection connection;
    for (const char* query : {"", "?immutable=1"}) {
        sqlite3* opened = nullptr;
        const std::string uri = "file:" + file.string() + query;
        const int code =
            sqlite3_open_v2(uri.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        // Taken over before the code is checked, since a failed open usually still returns a
        // handle that must be closed. On the second pass this also closes the first connection.
        connection.reset(opened);
        // SQLite reads the file lazily, so a successful open proves little. The query makes it
        // read the file and shows that the entries table exists; an empty table passes too.
        if (code == SQLITE_OK && sqlite3_exec(connection.get(), "SELECT 1 FROM entries LIMIT 1", nullptr,
                                              nullptr, nullptr) == SQLITE_OK) {
            break;
        }
        // A failure with immutable=1 is final, as no other way of reading is left to try.
        if (*query) Fail(connection.get(), file, "opening the database for reading");
    }
    sqlite3_extended_result_codes(connection.get(), 1);
    sqlite3_busy_timeout(connection.get(), static_cast<int>(options.busyTimeout.count()));
    return connection;
}

KeyValueStoreSqlite::Connection KeyValueStoreSqlite::OpenForWriting(const std::filesystem::path& file,
                                                                    const Options& options) {
    const CreatedFiles before(file);
    try {
        sqlite3* opened = nullptr;
        const int code =
            sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Owned inside the try block, so a throw closes the connection before the handler below
        // removes files.
        Connection connection(opened);
        if (code != SQLITE_OK) Fail(connection.get(), file, "opening");
        sqlite3_extended_result_codes(connection.get(), 1);
        const int busyTimeout = static_cast<int>(options.busyTimeout.count());
        if (sqlite3_busy_timeout(connection.get(), busyTimeout) != SQLITE_OK) {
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
        const auto deadline = std::chrono::steady_clock::now() + options.busyTimeout;
        int setup = SQLITE_OK;
        while ((setup = sqlite3_exec(connection.get(), kSetup, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            // Extended codes carry the basic code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
            // and 517 & 0xFF is 5, SQLITE_BUSY. With a timeout of 10 ms and attempts that return
            // at once, tries fall at about 0, 5 and 10 ms, and the last one throws. Errors other
            // than busy throw at once.
            if ((setup & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
                Fail(connection.get(), file, "opening the database");
            }
            sqlite3_sleep(kSetupRetryMilliseconds);
        }
        return connection;
    } catch (const KeyValueStoreError&) {
        before.RemoveLeftovers();
        throw;
    }
}

// The order of the members matters: Open needs file_ and options_, and the statements need a
// connection on which the entries table exists, or preparing them fails. A read-only store
// prepares the writing statements too; they fail only when run.
KeyValueStoreSqlite::KeyValueStoreSqlite(std::filesystem::path file, Options options)
    : file_(std::move(file)),
      options_(options),
      connection_(Open(file_, options_)),
      hasKey_(connection_.get(), "SELECT 1 FROM entries WHERE key = ?1", Where(file_)),
      select_(connection_.get(), "SELECT value FROM entries WHERE key = ?1 AND type = ?2", Where(file_)),
      selectStored_(connection_.get(), "SELECT type, value FROM entries WHERE key = ?1", Where(file_)),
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
    // The tag is part of the query, so a key stored as an int gives the default here, not its
    // number as text.
    if (!use.Bind(1, key).Bind(2, kStringType).Step()) return std::string(defaultValue);
    return use.ColumnText(0);
}

void KeyValueStoreSqlite::SetString(std::string_view key, std::string_view value) {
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
    // The cast picks the 64-bit overload; a plain int would convert equally well to double, and
    // the call would be ambiguous.
    use.Bind(1, key).Bind(2, kIntType).Bind(3, std::int64_t{value}).Step();
}

void KeyValueStoreSqlite::DeleteKey(std::string_view key) {
    auto use = delete_.Begin();
    // Deleting a key that is not there changes no row and is not an error.
    use.Bind(1, key).Step();
}

std::optional<StoredValue> KeyValueStoreSqlite::GetStored(std::string_view key) const {
    auto use = selectStored_.Begin();
    if (!use.Bind(1, key).Step()) return std::nullopt;
    StoredValue value;
    value.tag = use.ColumnText(0) == kIntType ? StoredValue::Tag::Int : StoredValue::Tag::String;
    // The tag and the storage kind are read separately, because the value column has no declared
    // type and keeps whatever kind was bound. The kind must be asked for before the value is read,
    // since reading can convert the column.
    switch (use.ColumnType(1)) {
        case SQLITE_INTEGER:
            value.kind = StoredValue::Kind::Integer;
            value.data = std::to_string(use.ColumnInt64(1));
            break;
        case SQLITE_FLOAT: {
            value.kind = StoredValue::Kind::Real;
            char digits[32];
            // Writes the shortest digits that read back as the same double, at most 24 characters,
            // so the buffer suffices. 3.0 becomes "3", and only the kind Real keeps it from coming
            // back as an integer.
            const auto written = std::to_chars(digits, digits + sizeof digits, use.ColumnDouble(1));
            value.data.assign(digits, written.ptr);
            break;
        }
        case SQLITE_BLOB:
            value.kind = StoredValue::Kind::Bytes;
            value.data = use.ColumnBytes(1);
            break;
        case SQLITE_NULL:
            value.kind = StoredValue::Kind::Null;
            break;
        default:
            value.kind = StoredValue::Kind::Text;
            value.data = use.ColumnBytes(1);
            break;
    }
    return value;
}

void KeyValueStoreSqlite::SetStored(std::string_view key, const StoredValue& value) {
    auto use = upsert_.Begin();
    use.Bind(1, key).Bind(2, value.tag == StoredValue::Tag::Int ? kIntType : kStringType);
    switch (value.kind) {
        case StoredValue::Kind::Integer: {
            // Text that does not parse, or a number out of range, leaves this 0 in place, and 0 is
            // what gets stored.
            std::int64_t number = 0;
            std::from_chars(value.data.data(), value.data.data() + value.data.size(), number);
            use.Bind(3, number);
            break;
        }
        case StoredValue::Kind::Real: {
            double number = 0;
            std::from_chars(value.data.data(), value.data.data() + value.data.size(), number);
            use.Bind(3, number);
            break;
        }
        case StoredValue::Kind::Bytes:
            use.BindBytes(3, value.data);
            break;
        // The table holds no nulls; the closest value that keeps a backup readable is empty text.
        case StoredValue::Kind::Null:
        case StoredValue::Kind::Text:
            use.Bind(3, std::string_view(value.data));
            break;
    }
    use.Step();
}

void KeyValueStoreSqlite::RunInTransaction(const std::function<void()>& work) {
    // A nested call runs inside the outer transaction and commits nothing itself. Its exception
    // undoes the whole only if it also leaves the outer work.
    if (inTransaction_) return work();
    {
        auto use = begin_.Begin();
        // If the lock cannot be had, this throws while inTransaction_ is still false, so work
        // never runs and there is nothing to undo.
        use.Step();
    }
    inTransaction_ = true;
    try {
        work();
        // COMMIT stays inside the try block, so a failed commit is rolled back like a failed work.
        auto use = commit_.Begin();
        use.Step();
    } catch (...) {
        // Cleared before the rollback, which can itself throw: left set, it would make later calls
        // run without BEGIN and COMMIT.
        inTransaction_ = false;
        // A failed statement may already have ended the transaction itself.
        if (!sqlite3_get_autocommit(connection_.get())) {
            // Run only while a transaction is open; otherwise ROLLBACK would fail and its error
            // would replace the one being rethrown.
            auto use = rollback_.Begin();
            use.Step();
        }
        throw;
    }
    inTransaction_ = false;
}

}  // namespace Engine
