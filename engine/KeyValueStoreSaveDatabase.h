#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/KeyValueStoreBackend.h"

namespace Engine {

class KeyValueStoreSqlite;

// The save database as a game uses it. A save that cannot be written must not stop the game, so
// nothing here fails at start: the file is opened for writing when it can be, for reading only when it
// can only be read (a read-only folder), or not at all (then reads answer as an empty store and
// isReadable() says so). Every write, and CanWrite, opens it for writing again while it could not be,
// so a store that becomes writable is used from the next save on. Another process's lock is waited
// for only briefly, so a save never holds a frame: the write fails and the caller tries again later.
class KeyValueStoreSaveDatabase : public KeyValueStoreBackend {
public:
    static constexpr std::chrono::milliseconds kBusyTimeout{10};

    explicit KeyValueStoreSaveDatabase(std::filesystem::path file);
    ~KeyValueStoreSaveDatabase() override;

    // Why the database cannot be written now; empty while it can.
    const std::string& writeError() const { return writeError_; }

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    std::optional<StoredValue> GetStored(std::string_view key) const override;
    void SetStored(std::string_view key, const StoredValue& value) override;
    void RunInTransaction(const std::function<void()>& work) override;
    bool isReadable() const override { return store_ != nullptr; }
    bool CanWrite() override { return OpenForWriting(); }

private:
    // True once the database is open for writing; tries to open it so when it is not.
    bool OpenForWriting();
    KeyValueStoreSqlite& Writable();

    std::filesystem::path file_;
    std::unique_ptr<KeyValueStoreSqlite> store_;
    std::string writeError_;
};

}  // namespace Engine
