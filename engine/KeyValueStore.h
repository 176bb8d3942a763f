#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/KeyValueStoreBackend.h"

namespace Engine {

// The key-value store the game uses. In memory until a program installs the save database with
// UseSaveDatabase() (or any other store with Use); Runtime::Reset goes back to a fresh memory store.
class KeyValueStore {
public:
    static void Use(std::unique_ptr<KeyValueStoreBackend> backend);
    // Makes "<data folder>/save.db" the store (KeyValueStoreSaveDatabase: it never fails at start).
    static void UseSaveDatabase();
    static KeyValueStoreBackend& backend();

    static bool HasKey(std::string_view key) { return backend().HasKey(key); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return backend().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { backend().SetString(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return backend().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { backend().SetInt(key, value); }
    static void DeleteKey(std::string_view key) { backend().DeleteKey(key); }
    static void RunInTransaction(const std::function<void()>& work) { backend().RunInTransaction(work); }
    static std::optional<StoredValue> GetStored(std::string_view key) { return backend().GetStored(key); }
    static void SetStored(std::string_view key, const StoredValue& value) { backend().SetStored(key, value); }
    static bool isReadable() { return backend().isReadable(); }
    static bool CanWrite() { return backend().CanWrite(); }

    static void Reset();

private:
    static std::unique_ptr<KeyValueStoreBackend>& Current();
};

}  // namespace Engine
