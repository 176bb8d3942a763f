/*
 * Keeps values in an ordered map whose variant remembers the type each key was last given. Typed
 * reads fall back to the default when the key is absent or holds another type, while the exact
 * read turns any alternative into a StoredValue. A transaction writes to the live map and puts
 * back an earlier copy if the work throws.
 */
#include "engine/KeyValueStoreMemory.h"

namespace Engine {

bool KeyValueStoreMemory::HasKey(std::string_view key) const {
    return values_.contains(key);
}

std::string KeyValueStoreMemory::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

void KeyValueStoreMemory::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

int KeyValueStoreMemory::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
}

void KeyValueStoreMemory::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

void KeyValueStoreMemory::DeleteKey(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

std::optional<StoredValue> KeyValueStoreMemory::GetStored(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        return StoredValue{StoredValue::Tag::String, StoredValue::Kind::Text, *text};
    }
    if (const int* number = std::get_if<int>(&found->second)) {
        return StoredValue{StoredValue::Tag::Int, StoredValue::Kind::Integer, std::to_string(*number)};
    }
    // The last alternative left, so this get cannot throw.
    return std::get<StoredValue>(found->second);
}

void KeyValueStoreMemory::SetStored(std::string_view key, const StoredValue& value) {
    // The base version calls back into SetString or SetInt here, so these values stay visible to
    // GetString and GetInt.
    if (value.isText() || value.AsInt()) return KeyValueStoreBackend::SetStored(key, value);
    // Neither a proper string nor an int: kept as it was given.
    values_.insert_or_assign(std::string(key), value);
}

void KeyValueStoreMemory::RunInTransaction(const std::function<void()>& work) {
    // A nested call takes no copy: if the outer work catches its exception, the nested writes
    // stay.
    if (inTransaction_) return work();
    auto before = values_;
    inTransaction_ = true;
    try {
        work();
    } catch (...) {
        values_ = std::move(before);
        // Cleared before rethrowing; left set, later transactions would run as nested ones,
        // without rollback.
        inTransaction_ = false;
        throw;
    }
    inTransaction_ = false;
}

}  // namespace Engine
