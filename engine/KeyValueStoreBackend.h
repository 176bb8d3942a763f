#pragma once

#include <functional>
#include <string>
#include <string_view>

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

    // Runs `work` as one unit: either every write in it takes effect or, when it throws, none does, and
    // no other writer comes in between its reads and its writes. Calls inside it join it. A store
    // without transactions just runs `work`.
    virtual void RunInTransaction(const std::function<void()>& work) { work(); }
};

}  // namespace Engine
