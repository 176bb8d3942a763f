#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/KeyValueStoreBackend.h"

namespace Platform::Web {

// How a game's store names its localStorage items. Every page of one origin shares one localStorage,
// so each game keeps its items under its own prefix ("orvex-sample:").
struct LocalStorageNames {
    // Not empty: the store's own items are the prefix and "integer-keys", "journal",
    // "journal-unreadable".
    std::string prefix;
    // The game's keys under the prefix too (the prefix and "key:" and the key). False keeps them under
    // their bare names, for a game whose players' saves were stored that way before.
    bool prefixGameKeys = true;
};

// The key-value store in the page's localStorage, which survives a reload: each key in an item of its
// own with its value as text (the save's records are their Base64 text, a setting "1" or "0"). Which
// keys hold integers is kept in integerKeysItem(), so reading a key as the other type gives the default
// as in every other store. Writes the browser refuses (storage full or turned off) throw
// KeyValueStoreError.
//
// localStorage writes one item at a time, so a commit that changes more than one item first writes
// all of them as one journal item (journalItem()) and only then the items themselves; opening the store
// finishes a journal a closed tab left behind. A tab closed at any moment thus leaves every item of a
// transaction old or every one new.
class KeyValueStoreLocalStorage : public Engine::KeyValueStoreBackend {
public:
    // std::invalid_argument for an empty prefix, whose items could be a game's own keys.
    explicit KeyValueStoreLocalStorage(LocalStorageNames names);

    // False where the browser forbids localStorage (some private modes, blocked cookies).
    static bool Available(std::string_view prefix);
    // The localStorage store, or with one error line an in-memory one when the browser has none.
    static std::unique_ptr<Engine::KeyValueStoreBackend> OpenOrMemory(LocalStorageNames names);

    const std::string& integerKeysItem() const { return integerKeysItem_; }
    const std::string& journalItem() const { return journalItem_; }
    // Where an unreadable journal is put aside, kept as it was, when the store opens.
    const std::string& unreadableJournalItem() const { return unreadableJournalItem_; }

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void RunInTransaction(const std::function<void()>& work) override;

private:
    // An item's new text, or none to remove it.
    using Writes = std::map<std::string, std::optional<std::string>, std::less<>>;

    // The item that holds a game's key.
    std::string Item(std::string_view key) const;
    std::optional<std::string> Value(std::string_view key) const;
    void Put(std::string_view key, std::optional<std::string> value, bool integer);
    void Commit();
    void ReadIntegerKeys();
    void FinishJournal();

    LocalStorageNames names_;
    std::string integerKeysItem_;
    std::string journalItem_;
    std::string unreadableJournalItem_;
    std::set<std::string, std::less<>> integerKeys_;
    // While a transaction runs: its writes by item, which reads see first, and the integer keys before it.
    bool inTransaction_ = false;
    Writes pending_;
    std::set<std::string, std::less<>> committedIntegerKeys_;
    // A journal this store could not remove, which a later commit must replace rather than go around.
    bool journalLeft_ = false;
};

}  // namespace Platform::Web
