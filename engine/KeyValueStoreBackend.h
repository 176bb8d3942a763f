#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/StoredValue.h"

namespace Engine {

// One store of typed values by key. Each key holds a string or an integer; reading a key as the other
// type, or a key that is not there, gives the default.
class KeyValueStoreBackend {
public:
    virtual ~KeyValueStoreBackend() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // What is stored under `key` exactly, whatever its type; none when the key is not there. By
    // default, for a store that holds nothing but proper strings and integers.
    virtual std::optional<StoredValue> GetStored(std::string_view key) const;
    // Stores `value` under `key` exactly as GetStored gave it.
    virtual void SetStored(std::string_view key, const StoredValue& value);

    // False while the store's contents cannot be reached (its file cannot be opened): reads then
    // answer as an empty store would, and whoever relies on a read should not take it as the truth.
    virtual bool isReadable() const { return true; }
    // Whether a write could take effect now; a store that could not be written before tries again.
    virtual bool CanWrite() { return true; }

    // Runs `work` as one unit: either every write in it takes effect or, when it throws, none does, and
    // no other writer comes in between its reads and its writes. Calls inside it join it. A store
    // without transactions just runs `work`.
    virtual void RunInTransaction(const std::function<void()>& work) { work(); }
};

}  // namespace Engine
