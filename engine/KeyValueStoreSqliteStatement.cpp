/*
 * Wraps one prepared SQLite statement so that it can be run many times, turning error codes into
 * exceptions that name the database file. A caller takes a Use, binds parameters counted from 1,
 * steps, and reads columns counted from 0 while the row is current. The end of the Use resets the
 * statement for the next caller, so results are returned as copies, and two uses of one statement
 * must not overlap.
 */
#include "engine/KeyValueStoreSqliteStatement.h"

#include <sqlite3.h>

#include <climits>

#include "engine/KeyValueStoreError.h"

namespace Engine {

void KeyValueStoreSqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

KeyValueStoreSqliteStatement::KeyValueStoreSqliteStatement(sqlite3* database, std::string_view sql,
                                                           std::string where)
    : database_(database), where_(std::move(where)) {
    sqlite3_stmt* prepared = nullptr;
    // The length is passed in bytes, so the SQL needs no terminating zero. The persistent flag
    // tells SQLite that the statement will be kept for long.
    const int code = sqlite3_prepare_v3(database_, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement_.reset(prepared);
    if (code != SQLITE_OK) Fail("preparing a statement", code);
}

void KeyValueStoreSqliteStatement::Fail(std::string_view operation, int code) const {
    // Gives both texts: errmsg describes the connection's latest error, while errstr explains the
    // code passed in, which may come from a check made here without calling SQLite.
    throw KeyValueStoreError("Key-value store " + where_ + ": " + std::string(operation) +
                             " failed: " + sqlite3_errmsg(database_) + " (" + sqlite3_errstr(code) + ")");
}

KeyValueStoreSqliteStatement::Use::~Use() {
    // Reset repeats the error of the last step, which Step has already thrown, so its result is
    // ignored. Without the reset, the next Bind on a stepped statement would be refused.
    sqlite3_reset(statement_.statement_.get());
    // A reset keeps the bound values; clearing them frees their copies and keeps them out of the
    // next use.
    sqlite3_clear_bindings(statement_.statement_.get());
}

KeyValueStoreSqliteStatement::Use& KeyValueStoreSqliteStatement::Use::Bind(int index, std::string_view text) {
    // SQLite takes the length as an int, and a negative one means "up to the first zero byte", so
    // a larger size must not reach the cast.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) statement_.Fail("binding a value", SQLITE_TOOBIG);
    // SQLITE_TRANSIENT makes SQLite copy the text before returning, so the caller's view need not
    // live until Step.
    const int code = sqlite3_bind_text(statement_.statement_.get(), index, text.data(),
                                       static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (code != SQLITE_OK) statement_.Fail("binding a value", code);
    return *this;
}

KeyValueStoreSqliteStatement::Use& KeyValueStoreSqliteStatement::Use::Bind(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(statement_.statement_.get(), index, value);
    if (code != SQLITE_OK) statement_.Fail("binding a value", code);
    return *this;
}

KeyValueStoreSqliteStatement::Use& KeyValueStoreSqliteStatement::Use::Bind(int index, double value) {
    const int code = sqlite3_bind_double(statement_.statement_.get(), index, value);
    if (code != SQLITE_OK) statement_.Fail("binding a value", code);
    return *this;
}

KeyValueStoreSqliteStatement::Use& KeyValueStoreSqliteStatement::Use::BindBytes(int index,
                                                                                std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) statement_.Fail("binding a value", SQLITE_TOOBIG);
    const int code = sqlite3_bind_blob(statement_.statement_.get(), index, bytes.data(),
                                       static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    if (code != SQLITE_OK) statement_.Fail("binding a value", code);
    return *this;
}

bool KeyValueStoreSqliteStatement::Use::Step() {
    const int code = sqlite3_step(statement_.statement_.get());
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // Fail does not return, so no value is needed here. A lock still held after the busy timeout
    // also ends up here as an exception.
    statement_.Fail("running a statement", code);
}

int KeyValueStoreSqliteStatement::Use::ColumnInt(int column) const {
    return sqlite3_column_int(statement_.statement_.get(), column);
}

std::int64_t KeyValueStoreSqliteStatement::Use::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_.statement_.get(), column);
}

double KeyValueStoreSqliteStatement::Use::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_.statement_.get(), column);
}

int KeyValueStoreSqliteStatement::Use::ColumnType(int column) const {
    return sqlite3_column_type(statement_.statement_.get(), column);
}

std::string KeyValueStoreSqliteStatement::Use::ColumnBytes(int column) const {
    sqlite3_stmt* statement = statement_.statement_.get();
    const void* bytes = sqlite3_column_blob(statement, column);
    // The size is asked for after the pointer, so that it describes the value after any conversion
    // the first call made.
    const int size = sqlite3_column_bytes(statement, column);
    // SQLite returns a null pointer for a blob of zero length as well as for NULL; both become an
    // empty string.
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string();
}

std::string KeyValueStoreSqliteStatement::Use::ColumnText(int column) const {
    sqlite3_stmt* statement = statement_.statement_.get();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    // Copied with its length, so text containing zero bytes stays whole, and the result outlives
    // the reset that invalidates SQLite's pointer.
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace Engine
