#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/KeyValueStoreBackend.h"

namespace Engine {

// A key-value store that lives as long as the object: the default store, and the one for unit tests.
class KeyValueStoreMemory : public KeyValueStoreBackend {
public:
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    std::optional<StoredValue> GetStored(std::string_view key) const override;
    void SetStored(std::string_view key, const StoredValue& value) override;
    void RunInTransaction(const std::function<void()>& work) override;

private:
    // A proper string or integer, or what SetStored was given that is neither.
    std::map<std::string, std::variant<std::string, int, StoredValue>, std::less<>> values_;
    bool inTransaction_ = false;
};

}  // namespace Engine
