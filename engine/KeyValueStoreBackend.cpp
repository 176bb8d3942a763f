/*
 * Supplies the default exact read and write, built on the virtual typed calls.
 */
#include "engine/KeyValueStoreBackend.h"

#include "engine/KeyValueStoreError.h"

namespace Engine {

std::optional<StoredValue> KeyValueStoreBackend::GetStored(std::string_view key) const {
    if (!HasKey(key)) return std::nullopt;
    // Only an integer reads back the same whatever default is offered.
    const int number = GetInt(key, 0);
    // A stored 5 gives 5 both times; a string gives back the defaults, 0 and then 1, so it falls
    // through to the text case.
    if (number == GetInt(key, 1)) {
        return StoredValue{StoredValue::Tag::Int, StoredValue::Kind::Integer, std::to_string(number)};
    }
    return StoredValue{StoredValue::Tag::String, StoredValue::Kind::Text, GetString(key, {})};
}

void KeyValueStoreBackend::SetStored(std::string_view key, const StoredValue& value) {
    if (value.isText()) return SetString(key, value.data);
    if (const auto number = value.AsInt()) return SetInt(key, *number);
    // Refuses the value rather than storing an altered one.
    throw KeyValueStoreError("Key-value store: " + value.Describe() + " cannot be stored here");
}

}  // namespace Engine
