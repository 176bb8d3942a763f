/*
 * Connects the record passes of the base class to the engine's key-value store by plain
 * forwarding, so store errors reach the base class, which handles them. Settings take a separate
 * path and handle their own.
 */
#include "framework/storage/StorageBehaviorKeyValue.h"

#include "engine/KeyValueStore.h"
#include "engine/KeyValueStoreError.h"

namespace Orvex::Architecture::StorageSystem {

void StorageBehaviorKeyValue::SetBool(std::string_view key, bool value) {
    try {
        // Written at once, outside any load or save pass. A success reports nothing: isSaving()
        // turns true again only through a record save or the write check of a load.
        Engine::KeyValueStore::SetInt(key, BoolToInteger(value));
    } catch (const Engine::KeyValueStoreError& error) {
        // The switch still takes effect for this session; the player is told saving has stopped.
        SetSaving(false, error.what());
    }
}

std::optional<Engine::StoredValue> StorageBehaviorKeyValue::ReadStored(std::string_view key) const {
    return Engine::KeyValueStore::GetStored(key);
}

void StorageBehaviorKeyValue::WriteStored(std::string_view key, const Engine::StoredValue& value) {
    Engine::KeyValueStore::SetStored(key, value);
}

bool StorageBehaviorKeyValue::StoreIsReadable() const {
    return Engine::KeyValueStore::isReadable();
}

void StorageBehaviorKeyValue::WriteText(std::string_view key, std::string_view text) {
    Engine::KeyValueStore::SetString(key, text);
}

void StorageBehaviorKeyValue::RunInTransaction(const std::function<void()>& work) {
    Engine::KeyValueStore::RunInTransaction(work);
}

}  // namespace Orvex::Architecture::StorageSystem
