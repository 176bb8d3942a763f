/*
 * Stores strings and integers as localStorage text through small JavaScript functions, with Read
 * and Write converting between them and C++ strings. Since the stored text does not show its type,
 * a set of integer keys is loaded by the constructor and consulted by both getters. The setters
 * and DeleteKey change the stored value first and then update that set through SetIntegerKey,
 * which writes the list back when it changes. JavaScript exceptions are caught inside those
 * functions: a failed read looks like a missing key, a failed write becomes a C++ exception, and a
 * failed removal is only logged.
 */
#include "platform/web/KeyValueStoreLocalStorage.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/JsonWriter.h"
#include "engine/KeyValueStoreError.h"
#include "engine/KeyValueStoreMemory.h"
#include "engine/Log.h"

// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(int, gravlo_storage_available, (), {
    try {
        // Tries a real write and removal, because localStorage can be present and still throw when
        // used.
        const probe = "gravlo:probe";
        localStorage.setItem(probe, probe);
        localStorage.removeItem(probe);
        return 1;
    } catch (error) {
        return 0;
    }
});

// The value as a new UTF-8 string the caller frees, or 0 when the key is not there.
EM_JS(char*, gravlo_storage_get, (const char* key, int keyLength), {
    let value = null;
    try {
        // Lengths go along with the pointers because a string_view need not end in a null. If this
        // throws, value stays null and the caller sees an absent key.
        value = localStorage.getItem(UTF8ToString(key, keyLength));
    } catch (error) {
        console.error("localStorage could not be read:", error);
    }
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

// 1 when written.
EM_JS(int, gravlo_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
    try {
        localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
        return 1;
    } catch (error) {
        console.error("localStorage refused a write:", error);
        return 0;
    }
});

EM_JS(void, gravlo_storage_remove, (const char* key, int keyLength), {
    try {
        localStorage.removeItem(UTF8ToString(key, keyLength));
    } catch (error) {
        console.error("localStorage refused a removal:", error);
    }
});
// clang-format on

namespace Platform::Web {

namespace {

// Keeps a missing key (nullopt) apart from a stored empty string, which HasKey reports as present.
std::optional<std::string> Read(std::string_view key) {
    char* value = gravlo_storage_get(key.data(), static_cast<int>(key.size()));
    if (!value) return std::nullopt;
    std::string text(value);
    // Releases the buffer that gravlo_storage_get allocated with _malloc; the text has been copied
    // by now.
    std::free(value);
    return text;
}

void Write(std::string_view key, std::string_view value) {
    if (!gravlo_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                            static_cast<int>(value.size())))
        throw Engine::KeyValueStoreError("localStorage: the browser refused to store \"" + std::string(key) +
                                         "\" (storage full or turned off)");
}

}  // namespace

KeyValueStoreLocalStorage::KeyValueStoreLocalStorage() {
    const std::optional<std::string> index = Read(kIntegerKeys);
    // No list yet, as on a first run: no key counts as an integer.
    if (!index) return;
    try {
        const nlohmann::json keys = nlohmann::json::parse(*index);
        if (!keys.is_array()) throw std::runtime_error("not an array");
        for (const nlohmann::json& key : keys)
            if (key.is_string()) integerKeys_.insert(key.get<std::string>());
    } catch (const std::exception& error) {
        // The settings fall back to their defaults; the save's records are strings and stay readable.
        Engine::Log::Error(std::string("localStorage: the list of integer keys \"") + kIntegerKeys +
                           "\" is unreadable and is started anew: " + error.what());
    }
}

bool KeyValueStoreLocalStorage::Available() {
    return gravlo_storage_available() != 0;
}

std::unique_ptr<Engine::KeyValueStoreBackend> KeyValueStoreLocalStorage::OpenOrMemory() {
    if (Available()) return std::make_unique<KeyValueStoreLocalStorage>();
    Engine::Log::Error(
        "localStorage is not available in this browser: progress will not be kept after the page closes");
    return std::make_unique<Engine::KeyValueStoreMemory>();
}

bool KeyValueStoreLocalStorage::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

std::string KeyValueStoreLocalStorage::GetString(std::string_view key, std::string_view defaultValue) const {
    // The set's transparent comparator lets a string_view be looked up without building a
    // std::string.
    if (integerKeys_.contains(key)) return std::string(defaultValue);
    return Read(key).value_or(std::string(defaultValue));
}

int KeyValueStoreLocalStorage::GetInt(std::string_view key, int defaultValue) const {
    if (!integerKeys_.contains(key)) return defaultValue;
    const std::optional<std::string> text = Read(key);
    if (!text) return defaultValue;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number that fits an int: "12" gives 12, while "12a", an empty text
    // and "3000000000" give the default.
    return error == std::errc() && end == text->data() + text->size() ? value : defaultValue;
}

void KeyValueStoreLocalStorage::SetString(std::string_view key, std::string_view value) {
    // The value goes first: if the browser refuses it, the exception leaves the key's recorded
    // type as it was.
    Write(key, value);
    SetIntegerKey(key, false);
}

void KeyValueStoreLocalStorage::SetInt(std::string_view key, int value) {
    Write(key, std::to_string(value));
    SetIntegerKey(key, true);
}

void KeyValueStoreLocalStorage::DeleteKey(std::string_view key) {
    gravlo_storage_remove(key.data(), static_cast<int>(key.size()));
    SetIntegerKey(key, false);
}

void KeyValueStoreLocalStorage::SetIntegerKey(std::string_view key, bool integer) {
    // Skips the rewrite when the type is unchanged, so setting the same integer key repeatedly
    // stores the list only once.
    if (integerKeys_.contains(key) == integer) return;
    if (integer)
        integerKeys_.emplace(key);
    else
        integerKeys_.erase(integerKeys_.find(key));
    // The list is stored whole each time, as a JSON array of names in the set's sorted order,
    // which is the form the constructor parses.
    Engine::JsonWriter json;
    json.BeginArray();
    for (const std::string& name : integerKeys_) json.String(name);
    json.EndArray();
    Write(kIntegerKeys, json.text());
}

}  // namespace Platform::Web
