// The browser's localStorage store (platform/web/KeyValueStoreLocalStorage) over a stand-in
// localStorage that can stop the program before any one of its writes or refuse any one of them.
// Prints one JSON line per case with what the store then held; tests/web/local-storage.test.js judges
// them.  node tests/web/run-check.js LocalStorageCheck.js
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/KeyValueStoreError.h"
#include "engine/Log.h"
#include "platform/web/KeyValueStoreLocalStorage.h"

// clang-format off
// The stand-in: items in a Map; before each write a copy of them is kept while recording (what a tab
// closed just then leaves), and the write numbered failAt is refused as a full storage refuses it.
EM_JS(void, check_storage_install, (), {
    const state = { items: new Map(), writes: 0, failAt: -1, snapshots: null };
    const write = () => {
        if (state.snapshots) state.snapshots.push(new Map(state.items));
        if (state.writes++ === state.failAt) throw new Error("QuotaExceededError: the stand-in refuses this write");
    };
    globalThis.checkStorage = state;
    globalThis.localStorage = {
        getItem: (key) => (state.items.has(key) ? state.items.get(key) : null),
        setItem: (key, value) => { write(); state.items.set(key, String(value)); },
        removeItem: (key) => { write(); state.items.delete(key); },
    };
    // The store reports refused writes on the console; this check reports them itself.
    console.error = () => {};
});

EM_JS(void, check_storage_set_items, (const char* json), {
    const state = globalThis.checkStorage;
    state.items = new Map(Object.entries(JSON.parse(UTF8ToString(json))));
    state.writes = 0;
    state.failAt = -1;
    state.snapshots = null;
});

EM_JS(char*, check_storage_items, (), {
    const items = Object.fromEntries([...globalThis.checkStorage.items].sort(([a], [b]) => (a < b ? -1 : 1)));
    const text = JSON.stringify(items);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(int, check_storage_writes, (), { return globalThis.checkStorage.writes; });
EM_JS(void, check_storage_fail_at, (int write), { globalThis.checkStorage.failAt = write; });
EM_JS(void, check_storage_record, (), { globalThis.checkStorage.snapshots = []; });
EM_JS(int, check_storage_snapshot_count, (), { return globalThis.checkStorage.snapshots.length; });

// Items as they were before write `index` of the recording; the recording stops.
EM_JS(void, check_storage_restore, (int index), {
    const state = globalThis.checkStorage;
    state.items = new Map(state.snapshots[index]);
    state.snapshots = null;
    state.writes = 0;
    state.failAt = -1;
});
// clang-format on

namespace {

using Platform::Web::KeyValueStoreLocalStorage;
using Platform::Web::LocalStorageNames;

// Gravlo's layout, which players' saves are in: bare keys, the store's own items under "gravlo:".
const LocalStorageNames kGravloNames{.prefix = "gravlo:", .prefixGameKeys = false};
constexpr const char* kJournal = "gravlo:journal";

class Store : public KeyValueStoreLocalStorage {
public:
    Store() : KeyValueStoreLocalStorage(kGravloNames) {}
};
using Save = std::function<void(Store&)>;

const char* const kRecords[] = {"STAGE_REPOSITORY", "SKINS_REPOSITORY", "PLAYER_SKIN_COLLECT", "ADS_REPO",
                                "STAGE_REPOSITORY_CORRUPT"};
const char* const kSettings[] = {"SFX_ENABLED", "VIBRO_ENABLED"};

// A save as the last version of the page left it: every key under its own name, the integers listed.
const nlohmann::json kOldSave = {{"STAGE_REPOSITORY", "old-stage"},
                                 {"SKINS_REPOSITORY", "old-skins"},
                                 {"PLAYER_SKIN_COLLECT", "old-collect"},
                                 {"ADS_REPO", "old-ads"},
                                 {"STAGE_REPOSITORY_CORRUPT", "old-unreadable"},
                                 {"SFX_ENABLED", "0"},
                                 {"gravlo:integer-keys", "[\"SFX_ENABLED\"]"}};

nlohmann::json Items() {
    char* text = check_storage_items();
    nlohmann::json items = nlohmann::json::parse(text);
    std::free(text);
    return items;
}

void SetItems(const nlohmann::json& items) {
    check_storage_set_items(items.dump().c_str());
}

// What the game would read: every record as a string and every setting as an integer.
nlohmann::json View(const Store& store) {
    nlohmann::json view = nlohmann::json::object();
    for (const char* key : kRecords)
        view[key] = store.HasKey(key) ? nlohmann::json(store.GetString(key, "")) : nullptr;
    for (const char* key : kSettings) view[key] = store.GetInt(key, -1);
    return view;
}

// A whole save: the four records, a removed one, and a setting written as an integer the first time.
void WriteSave(Store& store) {
    store.RunInTransaction([&] {
        store.SetString("STAGE_REPOSITORY", "new-stage");
        store.SetString("SKINS_REPOSITORY", "new-skins");
        store.SetString("PLAYER_SKIN_COLLECT", "new-collect");
        store.SetString("ADS_REPO", "new-ads");
        store.DeleteKey("STAGE_REPOSITORY_CORRUPT");
        store.SetInt("VIBRO_ENABLED", 0);
    });
}

// A setting's first write outside any transaction: its value and the list of integer keys.
void WriteSetting(Store& store) {
    store.SetInt("VIBRO_ENABLED", 1);
}

std::string Classify(const nlohmann::json& view, const nlohmann::json& old, const nlohmann::json& saved) {
    return view == old ? "old" : view == saved ? "new" : "mix";
}

void Emit(nlohmann::json line) {
    std::cout << line.dump() << '\n';
}

// The tab closes before each write of the save in turn, then before each write of the next start's
// recovery from that.
void KillAtEveryWrite(const std::string& name, const Save& save) {
    SetItems(kOldSave);
    const nlohmann::json old = View(Store());
    check_storage_record();
    {
        Store store;
        save(store);
    }
    const int writes = check_storage_snapshot_count();
    const nlohmann::json finished = Items();
    const nlohmann::json saved = View(Store());
    Emit({{"kind", "saved"}, {"save", name}, {"writes", writes}, {"view", saved}, {"items", finished}});

    for (int at = 0; at <= writes; ++at) {
        if (at < writes) {
            SetItems(kOldSave);
            check_storage_record();
            Store store;
            save(store);
            check_storage_restore(at);
        } else {
            SetItems(finished);
        }
        const nlohmann::json closed = Items();
        check_storage_record();
        const nlohmann::json reopened = View(Store());
        const int recoveryWrites = check_storage_snapshot_count();
        const nlohmann::json recovered = Items();
        Emit({{"kind", "killed"},
              {"save", name},
              {"at", at},
              {"saw", Classify(reopened, old, saved)},
              {"journalAfter", recovered.contains(kJournal)}});

        // The tab closes again during that recovery.
        for (int again = 0; again < recoveryWrites; ++again) {
            SetItems(closed);
            check_storage_record();
            { Store recovering; }
            check_storage_restore(again);
            Emit({{"kind", "killed-recovering"},
                  {"save", name},
                  {"at", at},
                  {"again", again},
                  {"saw", Classify(View(Store()), old, saved)}});
        }
    }
}

// The browser refuses each write of the save in turn: the save throws and changes nothing, and the
// same store then saves once the storage takes writes again.
void RefuseEveryWrite(const std::string& name, const Save& save, int writes) {
    SetItems(kOldSave);
    const nlohmann::json old = View(Store());
    nlohmann::json saved;
    {
        Store store;
        save(store);
        saved = View(store);
    }
    for (int at = 0; at < writes; ++at) {
        SetItems(kOldSave);
        Store store;
        check_storage_fail_at(at);
        bool threw = false;
        try {
            save(store);
        } catch (const Engine::KeyValueStoreError&) {
            threw = true;
        }
        const std::string held = Classify(View(store), old, saved);
        const std::string reopened = Classify(View(Store()), old, saved);
        const bool journal = Items().contains(kJournal);
        check_storage_fail_at(-1);
        save(store);
        Emit({{"kind", "refused"},
              {"save", name},
              {"at", at},
              {"threw", threw},
              {"held", held},
              {"reopened", reopened},
              {"journal", journal},
              {"then", Classify(View(Store()), old, saved)}});
    }
}

void Transactions() {
    // Reads inside a transaction see its writes; work that throws leaves nothing, not even the
    // integer list's change, and a setting written as an integer and then as a string reads as one.
    SetItems(kOldSave);
    Store store;
    nlohmann::json inside;
    try {
        store.RunInTransaction([&] {
            store.SetString("STAGE_REPOSITORY", "inside");
            store.SetInt("VIBRO_ENABLED", 1);
            store.DeleteKey("ADS_REPO");
            store.RunInTransaction([&] { store.SetString("SFX_ENABLED", "text"); });
            inside = View(store);
            throw std::runtime_error("the save stops");
        });
    } catch (const std::runtime_error&) {
    }
    Emit({{"kind", "rollback"},
          {"inside", inside},
          {"after", View(store)},
          {"items", Items()},
          {"old", nlohmann::json(kOldSave)}});

    // A setting toggled later is one write of one item.
    SetItems(kOldSave);
    Store settings;
    const int before = check_storage_writes();
    settings.SetInt("SFX_ENABLED", 1);
    Emit({{"kind", "toggle"},
          {"writes", check_storage_writes() - before},
          {"sfx", settings.GetInt("SFX_ENABLED", -1)}});
}

nlohmann::json ErrorLines() {
    nlohmann::json lines = nlohmann::json::array();
    for (const Engine::Log::Line& line : Engine::Log::captured())
        if (line.level == Engine::Log::Level::Error) lines.push_back(line.text);
    return lines;
}

// Another game's store on the same origin: everything it writes is under its prefix, its journal too,
// and Gravlo's store reads none of it; an empty prefix is refused.
void Prefixed() {
    SetItems(kOldSave);
    const LocalStorageNames names{.prefix = "orvex-sample:"};
    nlohmann::json view;
    {
        KeyValueStoreLocalStorage other(names);
        other.RunInTransaction([&] {
            other.SetString("STAGE_REPOSITORY", "other-stage");
            other.SetString("journal", "a key named like the store's own item");
            other.SetInt("SFX_ENABLED", 1);
        });
        KeyValueStoreLocalStorage reopened(names);
        view = {{"stage", reopened.GetString("STAGE_REPOSITORY", "")},
                {"journal", reopened.GetString("journal", "")},
                {"sfx", reopened.GetInt("SFX_ENABLED", -1)}};
    }
    bool refusedEmpty = false;
    try {
        KeyValueStoreLocalStorage unnamed(LocalStorageNames{});
    } catch (const std::invalid_argument&) {
        refusedEmpty = true;
    }
    Emit({{"kind", "prefixed"},
          {"view", view},
          {"gravlo", View(Store())},
          {"items", Items()},
          {"old", kOldSave},
          {"refusedEmpty", refusedEmpty}});
}

void UnreadableJournals() {
    SetItems(kOldSave);
    const nlohmann::json old = View(Store());
    for (const char* journal :
         {"{\"STAGE_REPOSITORY\":", "[\"STAGE_REPOSITORY\"]", "{\"STAGE_REPOSITORY\":5}"}) {
        nlohmann::json items = kOldSave;
        items[kJournal] = journal;
        SetItems(items);
        Engine::Log::ClearCapture();
        const nlohmann::json view = View(Store());
        Emit({{"kind", "unreadable-journal"},
              {"journal", journal},
              {"saw", view == old ? "old" : "other"},
              {"errors", ErrorLines()},
              {"items", Items()}});
    }
}

}  // namespace

int main() {
    check_storage_install();
    Engine::Log::SetEcho(false);
    try {
        SetItems(kOldSave);
        Emit({{"kind", "old-layout"}, {"view", View(Store())}});
        KillAtEveryWrite("save", WriteSave);
        KillAtEveryWrite("setting", WriteSetting);
        for (const auto& [name, save] : {std::pair<std::string, Save>{"save", WriteSave},
                                         std::pair<std::string, Save>{"setting", WriteSetting}}) {
            SetItems(kOldSave);
            check_storage_record();
            {
                Store store;
                save(store);
            }
            RefuseEveryWrite(name, save, check_storage_snapshot_count());
        }
        Transactions();
        UnreadableJournals();
        Prefixed();
    } catch (const std::exception& error) {
        std::cerr << "LocalStorageCheck: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
