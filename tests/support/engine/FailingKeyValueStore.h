#pragma once

// An in-memory key-value store whose writes can be made to fail, as a full disk or a read-only or
// locked database makes them fail.

#include <memory>

#include "engine/KeyValueStore.h"
#include "engine/KeyValueStoreError.h"
#include "engine/KeyValueStoreMemory.h"

namespace Testing {

class FailingKeyValueStore final : public Engine::KeyValueStoreMemory {
public:
    bool failWrites = false;

    // Installs a new one as the engine's store; it lives until the store is replaced or reset.
    static FailingKeyValueStore& Install() {
        auto store = std::make_unique<FailingKeyValueStore>();
        FailingKeyValueStore& installed = *store;
        Engine::KeyValueStore::Use(std::move(store));
        return installed;
    }

    void SetString(std::string_view key, std::string_view value) override {
        Check();
        KeyValueStoreMemory::SetString(key, value);
    }
    void SetInt(std::string_view key, int value) override {
        Check();
        KeyValueStoreMemory::SetInt(key, value);
    }
    void SetStored(std::string_view key, const Engine::StoredValue& value) override {
        Check();
        KeyValueStoreMemory::SetStored(key, value);
    }
    // A store that cannot be written cannot begin a transaction either.
    void RunInTransaction(const std::function<void()>& work) override {
        Check();
        KeyValueStoreMemory::RunInTransaction(work);
    }

private:
    void Check() const {
        if (failWrites) throw Engine::KeyValueStoreError("Key-value store (test): database or disk is full");
    }
};

}  // namespace Testing
