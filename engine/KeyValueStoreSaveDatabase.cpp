/*
 * Forwards key-value calls to one SQLite store held in store_, which is null, read-only or
 * writable. The constructor tries for a writable store and falls back to a read-only one. Reads
 * use whatever store_ holds at that moment and give the caller's default when it is null, while
 * writes go through Writable(), which tries the opening again first. writeError_ keeps the reason
 * of the last failed attempt until one succeeds.
 */
#include "engine/KeyValueStoreSaveDatabase.h"

#include <system_error>

#include "engine/KeyValueStoreError.h"
#include "engine/KeyValueStoreSqlite.h"

namespace Engine {

KeyValueStoreSaveDatabase::KeyValueStoreSaveDatabase(std::filesystem::path file) : file_(std::move(file)) {
    if (OpenForWriting()) return;
    std::error_code missing;
    // Opening for reading does not create a file, so a missing one leaves store_ null, and
    // writeError_ still tells why writing failed.
    if (!std::filesystem::exists(file_, missing)) return;
    try {
        store_ = std::make_unique<KeyValueStoreSqlite>(
            file_, KeyValueStoreSqlite::Options{.readOnly = true, .busyTimeout = kBusyTimeout});
    } catch (const KeyValueStoreError&) {
        // Unreadable as well: reads answer as an empty store until a write opens it.
    }
}

// Defined here, where KeyValueStoreSqlite is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
KeyValueStoreSaveDatabase::~KeyValueStoreSaveDatabase() = default;

bool KeyValueStoreSaveDatabase::OpenForWriting() {
    if (store_ && !store_->readOnly()) return true;
    std::error_code folderError;
    std::filesystem::create_directories(file_.parent_path(), folderError);
    if (folderError) {
        writeError_ =
            "Key-value store " + file_.string() + ": the folder cannot be created: " + folderError.message();
        return false;
    }
    try {
        // The new store is built before it replaces the old one, so if this throws, a read-only
        // store stays in place and goes on answering reads.
        store_ = std::make_unique<KeyValueStoreSqlite>(
            file_, KeyValueStoreSqlite::Options{.readOnly = false, .busyTimeout = kBusyTimeout});
        writeError_.clear();
        return true;
    } catch (const KeyValueStoreError& error) {
        writeError_ = error.what();
        return false;
    }
}

KeyValueStoreSqlite& KeyValueStoreSaveDatabase::Writable() {
    if (!OpenForWriting()) throw KeyValueStoreError(writeError_);
    return *store_;
}

bool KeyValueStoreSaveDatabase::HasKey(std::string_view key) const {
    return store_ && store_->HasKey(key);
}

std::string KeyValueStoreSaveDatabase::GetString(std::string_view key, std::string_view defaultValue) const {
    return store_ ? store_->GetString(key, defaultValue) : std::string(defaultValue);
}

void KeyValueStoreSaveDatabase::SetString(std::string_view key, std::string_view value) {
    Writable().SetString(key, value);
}

int KeyValueStoreSaveDatabase::GetInt(std::string_view key, int defaultValue) const {
    return store_ ? store_->GetInt(key, defaultValue) : defaultValue;
}

void KeyValueStoreSaveDatabase::SetInt(std::string_view key, int value) {
    Writable().SetInt(key, value);
}

void KeyValueStoreSaveDatabase::DeleteKey(std::string_view key) {
    Writable().DeleteKey(key);
}

std::optional<StoredValue> KeyValueStoreSaveDatabase::GetStored(std::string_view key) const {
    return store_ ? store_->GetStored(key) : std::nullopt;
}

void KeyValueStoreSaveDatabase::SetStored(std::string_view key, const StoredValue& value) {
    Writable().SetStored(key, value);
}

void KeyValueStoreSaveDatabase::RunInTransaction(const std::function<void()>& work) {
    // Writes that work makes through this object pass Writable() again, find the store already
    // writable and so land in the same open transaction.
    Writable().RunInTransaction(work);
}

}  // namespace Engine
