#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/KeyValueStoreBackend.h"

namespace Platform::Web {

// The key-value store in the page's localStorage, which survives a reload: each key under its own name
// with its value as text (the save's records are their Base64 text, a setting "1" or "0"). Which keys
// hold integers is kept under kIntegerKeys, so reading a key as the other type gives the default as in
// every other store. Writes the browser refuses (storage full or turned off) throw KeyValueStoreError.
class KeyValueStoreLocalStorage : public Engine::KeyValueStoreBackend {
public:
    static constexpr const char* kIntegerKeys = "gravlo:integer-keys";

    KeyValueStoreLocalStorage();

    // False where the browser forbids localStorage (some private modes, blocked cookies).
    static bool Available();
    // The localStorage store, or with one error line an in-memory one when the browser has none.
    static std::unique_ptr<Engine::KeyValueStoreBackend> OpenOrMemory();

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;

private:
    void SetIntegerKey(std::string_view key, bool integer);

    std::set<std::string, std::less<>> integerKeys_;
};

}  // namespace Platform::Web
