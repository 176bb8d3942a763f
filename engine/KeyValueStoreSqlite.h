#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/KeyValueStoreBackend.h"
#include "engine/KeyValueStoreSqliteStatement.h"

struct sqlite3;

namespace Engine {

// The key-value store in an SQLite database file: one table of key, type tag and value. A write outside
// a transaction is one autocommit statement; RunInTransaction makes its writes one commit. Both run in
// WAL mode with full sync, so a write that has returned survives a kill, and a kill at any moment leaves
// each key with its old or its new value. Two processes on one file wait for each other up to the busy
// timeout instead of failing, also when both create the file. Errors throw KeyValueStoreError naming
// the file. An open that fails removes what it created, so no empty or cut-off file is left behind.
class KeyValueStoreSqlite : public KeyValueStoreBackend {
public:
    struct Options {
        // Opens an existing database for reading only; writes then fail.
        bool readOnly = false;
        std::chrono::milliseconds busyTimeout{5000};
    };

    explicit KeyValueStoreSqlite(std::filesystem::path file)
        : KeyValueStoreSqlite(std::move(file), Options{}) {}
    KeyValueStoreSqlite(std::filesystem::path file, Options options);

    const std::filesystem::path& file() const { return file_; }
    bool readOnly() const { return options_.readOnly; }

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    std::optional<StoredValue> GetStored(std::string_view key) const override;
    void SetStored(std::string_view key, const StoredValue& value) override;
    // BEGIN IMMEDIATE: the write lock is taken (waiting up to the busy timeout) before `work` reads.
    void RunInTransaction(const std::function<void()>& work) override;
    bool CanWrite() override { return !options_.readOnly; }

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    static Connection Open(const std::filesystem::path& file, const Options& options);
    static Connection OpenReadOnly(const std::filesystem::path& file, const Options& options);
    static Connection OpenForWriting(const std::filesystem::path& file, const Options& options);

    std::filesystem::path file_;
    Options options_;
    // Declared before the statements, so it is closed after they are finalized.
    Connection connection_;
    // Reading does not change the store; the statements are only the means.
    mutable KeyValueStoreSqliteStatement hasKey_;
    mutable KeyValueStoreSqliteStatement select_;
    mutable KeyValueStoreSqliteStatement selectStored_;
    KeyValueStoreSqliteStatement upsert_;
    KeyValueStoreSqliteStatement delete_;
    KeyValueStoreSqliteStatement begin_;
    KeyValueStoreSqliteStatement commit_;
    KeyValueStoreSqliteStatement rollback_;
    bool inTransaction_ = false;
};

}  // namespace Engine
