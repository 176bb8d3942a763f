#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// One prepared statement of the SQLite store. Values go in through bound parameters only. Every use
// ends with a reset (see Use), so no statement keeps a read snapshot open between calls.
class KeyValueStoreSqliteStatement {
public:
    // `where` names the database file in error messages.
    KeyValueStoreSqliteStatement(sqlite3* database, std::string_view sql, std::string where);

    // Resets the statement when it goes out of scope, whether the use ended normally or by an error.
    class [[nodiscard]] Use {
    public:
        explicit Use(KeyValueStoreSqliteStatement& statement) : statement_(statement) {}
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

        Use& Bind(int index, std::string_view text);
        Use& Bind(int index, std::int64_t value);
        Use& Bind(int index, double value);
        Use& BindBytes(int index, std::string_view bytes);
        // True while there is a row to read; false once the statement is done.
        bool Step();
        int ColumnInt(int column) const;
        std::int64_t ColumnInt64(int column) const;
        double ColumnDouble(int column) const;
        std::string ColumnText(int column) const;
        // The column's bytes as stored, for text and bytes alike.
        std::string ColumnBytes(int column) const;
        // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
        int ColumnType(int column) const;

    private:
        KeyValueStoreSqliteStatement& statement_;
    };

    Use Begin() { return Use(*this); }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    [[noreturn]] void Fail(std::string_view operation, int code) const;

    sqlite3* database_;
    std::string where_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace Engine
