/*
 * Maps the base class's text operations straight onto the engine's key-value store; encryption has
 * already been done by the base.
 */
#include "framework/storage/StorageBehaviorKeyValue.h"

#include "engine/KeyValueStore.h"

namespace Orvex::Architecture::StorageSystem {

void StorageBehaviorKeyValue::SetBool(std::string_view key, bool value) {
    // Settings skip the records' encryption and need no load pass first.
    Engine::KeyValueStore::SetInt(key, BoolToInteger(value));
}

std::optional<std::string> StorageBehaviorKeyValue::ReadText(std::string_view key) const {
    // Asking first keeps a missing key apart from a stored empty text.
    if (!Engine::KeyValueStore::HasKey(key)) return std::nullopt;
    return Engine::KeyValueStore::GetString(key);
}

void StorageBehaviorKeyValue::WriteText(std::string_view key, std::string_view text) {
    Engine::KeyValueStore::SetString(key, text);
}

void StorageBehaviorKeyValue::RunInTransaction(const std::function<void()>& work) {
    Engine::KeyValueStore::RunInTransaction(work);
}

}  // namespace Orvex::Architecture::StorageSystem
