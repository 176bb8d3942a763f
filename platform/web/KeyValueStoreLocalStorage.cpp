#include "platform/web/KeyValueStoreLocalStorage.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/JsonWriter.h"
#include "engine/KeyValueStoreError.h"
#include "engine/KeyValueStoreMemory.h"
#include "engine/Log.h"

// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(int, orvex_storage_available, (const char* prefix, int prefixLength), {
    try {
        const probe = UTF8ToString(prefix, prefixLength) + "probe";
        localStorage.setItem(probe, probe);
        localStorage.removeItem(probe);
        return 1;
    } catch (error) {
        return 0;
    }
});

// The value as a new UTF-8 string the caller frees, or 0 when the key is not there.
EM_JS(char*, orvex_storage_get, (const char* key, int keyLength), {
    let value = null;
    try {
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
EM_JS(int, orvex_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
    try {
        localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
        return 1;
    } catch (error) {
        console.error("localStorage refused a write:", error);
        return 0;
    }
});

// 1 when removed.
EM_JS(int, orvex_storage_remove, (const char* key, int keyLength), {
    try {
        localStorage.removeItem(UTF8ToString(key, keyLength));
        return 1;
    } catch (error) {
        console.error("localStorage refused a removal:", error);
        return 0;
    }
});
// clang-format on

namespace Platform::Web {

namespace {

std::optional<std::string> Read(std::string_view key) {
    char* value = orvex_storage_get(key.data(), static_cast<int>(key.size()));
    if (!value) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

void Write(std::string_view key, std::string_view value) {
    if (!orvex_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                           static_cast<int>(value.size())))
        throw Engine::KeyValueStoreError("localStorage: the browser refused to store \"" + std::string(key) +
                                         "\" (storage full or turned off)");
}

void Remove(std::string_view key) {
    if (!orvex_storage_remove(key.data(), static_cast<int>(key.size())))
        throw Engine::KeyValueStoreError("localStorage: the browser refused to remove \"" + std::string(key) +
                                         "\"");
}

void Apply(std::string_view key, const std::optional<std::string>& value) {
    if (value)
        Write(key, *value);
    else
        Remove(key);
}

std::string IntegerKeysText(const std::set<std::string, std::less<>>& keys) {
    Engine::JsonWriter json;
    json.BeginArray();
    for (const std::string& name : keys) json.String(name);
    json.EndArray();
    return json.text();
}

// A text as a JSON string. The stored records are Base64, which needs no escapes: those are copied
// as they are, anything else goes through the writer.
void AppendJsonString(std::string& json, std::string_view text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        Engine::JsonWriter writer;
        writer.String(text);
        json += writer.text();
        return;
    }
    json += '"';
    json += text;
    json += '"';
}

// The journal's JSON object: each item's new text, or null for a removal. Written by hand, since it
// goes out inside the frame of a save and a JSON tree of every record would double its cost.
std::string JournalText(const std::map<std::string, std::optional<std::string>, std::less<>>& writes) {
    std::size_t size = 2;
    for (const auto& [key, value] : writes) size += key.size() + (value ? value->size() : 4) + 6;
    std::string json;
    json.reserve(size);
    json += '{';
    for (const auto& [key, value] : writes) {
        if (json.size() > 1) json += ',';
        AppendJsonString(json, key);
        json += ':';
        if (value)
            AppendJsonString(json, *value);
        else
            json += "null";
    }
    json += '}';
    return json;
}

}  // namespace

KeyValueStoreLocalStorage::KeyValueStoreLocalStorage(LocalStorageNames names)
    : names_(std::move(names)),
      integerKeysItem_(names_.prefix + "integer-keys"),
      journalItem_(names_.prefix + "journal"),
      unreadableJournalItem_(names_.prefix + "journal-unreadable") {
    if (names_.prefix.empty())
        throw std::invalid_argument("localStorage: the store needs a prefix for its items (\"mygame:\")");
    FinishJournal();
    ReadIntegerKeys();
}

void KeyValueStoreLocalStorage::ReadIntegerKeys() {
    const std::optional<std::string> index = Read(integerKeysItem_);
    if (!index) return;
    try {
        const nlohmann::json keys = nlohmann::json::parse(*index);
        if (!keys.is_array()) throw std::runtime_error("not an array");
        for (const nlohmann::json& key : keys)
            if (key.is_string()) integerKeys_.insert(key.get<std::string>());
    } catch (const std::exception& error) {
        // The settings fall back to their defaults; the save's records are strings and stay readable.
        Engine::Log::Error(std::string("localStorage: the list of integer keys \"") + integerKeysItem_ +
                           "\" is unreadable and is started anew: " + error.what());
    }
}

// A journal is left only by a tab that closed while its items were being written: it holds the whole
// commit, so writing it again completes that commit.
void KeyValueStoreLocalStorage::FinishJournal() {
    const std::optional<std::string> text = Read(journalItem_);
    if (!text) return;
    Writes writes;
    try {
        const nlohmann::json journal = nlohmann::json::parse(*text);
        if (!journal.is_object()) throw std::runtime_error("not an object");
        for (const auto& [key, value] : journal.items()) {
            if (value.is_string())
                writes.emplace(key, value.get<std::string>());
            else if (value.is_null())
                writes.emplace(key, std::nullopt);
            else
                throw std::runtime_error("\"" + Engine::Log::Escape(key) + "\" is neither a text nor null");
        }
    } catch (const std::exception& error) {
        // Nothing of it was applied, so the items hold the save before it; the journal is kept aside.
        Engine::Log::Error(std::string("localStorage: the unfinished save \"") + journalItem_ +
                           "\" is unreadable and is left out (kept as \"" + unreadableJournalItem_ +
                           "\"): " + error.what());
        try {
            Write(unreadableJournalItem_, *text);
            Remove(journalItem_);
        } catch (const Engine::KeyValueStoreError& failure) {
            Engine::Log::Error(failure.what());
        }
        return;
    }
    try {
        for (const auto& [key, value] : writes) Apply(key, value);
        Remove(journalItem_);
    } catch (const Engine::KeyValueStoreError& error) {
        journalLeft_ = true;
        Engine::Log::Error(std::string(error.what()) + "; the unfinished save stays for the next start");
    }
}

bool KeyValueStoreLocalStorage::Available(std::string_view prefix) {
    return orvex_storage_available(prefix.data(), static_cast<int>(prefix.size())) != 0;
}

std::unique_ptr<Engine::KeyValueStoreBackend> KeyValueStoreLocalStorage::OpenOrMemory(
    LocalStorageNames names) {
    if (Available(names.prefix)) return std::make_unique<KeyValueStoreLocalStorage>(std::move(names));
    Engine::Log::Error(
        "localStorage is not available in this browser: progress will not be kept after the page closes");
    return std::make_unique<Engine::KeyValueStoreMemory>();
}

std::string KeyValueStoreLocalStorage::Item(std::string_view key) const {
    // "key:" keeps a game's key named "journal" apart from the store's own item.
    return names_.prefixGameKeys ? names_.prefix + "key:" + std::string(key) : std::string(key);
}

std::optional<std::string> KeyValueStoreLocalStorage::Value(std::string_view key) const {
    const std::string item = Item(key);
    if (inTransaction_) {
        if (const auto write = pending_.find(item); write != pending_.end()) return write->second;
    }
    return Read(item);
}

bool KeyValueStoreLocalStorage::HasKey(std::string_view key) const {
    return Value(key).has_value();
}

std::string KeyValueStoreLocalStorage::GetString(std::string_view key, std::string_view defaultValue) const {
    if (integerKeys_.contains(key)) return std::string(defaultValue);
    return Value(key).value_or(std::string(defaultValue));
}

int KeyValueStoreLocalStorage::GetInt(std::string_view key, int defaultValue) const {
    if (!integerKeys_.contains(key)) return defaultValue;
    const std::optional<std::string> text = Value(key);
    if (!text) return defaultValue;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size() ? value : defaultValue;
}

void KeyValueStoreLocalStorage::SetString(std::string_view key, std::string_view value) {
    RunInTransaction([&] { Put(key, std::string(value), false); });
}

void KeyValueStoreLocalStorage::SetInt(std::string_view key, int value) {
    RunInTransaction([&] { Put(key, std::to_string(value), true); });
}

void KeyValueStoreLocalStorage::DeleteKey(std::string_view key) {
    RunInTransaction([&] { Put(key, std::nullopt, false); });
}

void KeyValueStoreLocalStorage::Put(std::string_view key, std::optional<std::string> value, bool integer) {
    pending_.insert_or_assign(Item(key), std::move(value));
    if (integer)
        integerKeys_.emplace(key);
    else if (const auto found = integerKeys_.find(key); found != integerKeys_.end())
        integerKeys_.erase(found);
}

void KeyValueStoreLocalStorage::RunInTransaction(const std::function<void()>& work) {
    if (inTransaction_) {
        work();
        return;
    }
    inTransaction_ = true;
    committedIntegerKeys_ = integerKeys_;
    try {
        work();
        Commit();
    } catch (...) {
        integerKeys_ = std::move(committedIntegerKeys_);
        pending_.clear();
        inTransaction_ = false;
        throw;
    }
    pending_.clear();
    inTransaction_ = false;
}

void KeyValueStoreLocalStorage::Commit() {
    Writes writes = std::move(pending_);
    pending_.clear();
    if (integerKeys_ != committedIntegerKeys_)
        writes.insert_or_assign(integerKeysItem_, IntegerKeysText(integerKeys_));
    if (writes.empty()) return;
    // One item is written whole or not at all by localStorage itself.
    if (writes.size() == 1 && !journalLeft_) {
        Apply(writes.begin()->first, writes.begin()->second);
        return;
    }

    Write(journalItem_, JournalText(writes));

    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    try {
        for (const auto& [key, value] : writes) {
            before.emplace_back(key, Read(key));
            Apply(key, value);
        }
    } catch (const Engine::KeyValueStoreError&) {
        // A refused write undoes the ones before it, so a failed save changes nothing. Should the undo
        // be refused too, the journal stays and the next start completes the save instead.
        try {
            for (auto old = before.rbegin(); old != before.rend(); ++old) Apply(old->first, old->second);
            Remove(journalItem_);
        } catch (const Engine::KeyValueStoreError& undo) {
            journalLeft_ = true;
            Engine::Log::Error(std::string(undo.what()) + "; the save is completed at the next start");
        }
        throw;
    }
    // The commit is in. A journal left behind would write these items again at the next start, so
    // until one is removed every commit goes through it.
    try {
        Remove(journalItem_);
        journalLeft_ = false;
    } catch (const Engine::KeyValueStoreError& error) {
        journalLeft_ = true;
        Engine::Log::Error(error.what());
    }
}

}  // namespace Platform::Web
