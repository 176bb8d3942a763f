/*
 * Moves repository records between a store of values by key and memory. A load pass decrypts and
 * parses each record into repoDataMap_; a save pass merges, encrypts and writes them in one
 * transaction, then updates memory. storedValues_ remembers the raw values last seen, so a save
 * can notice a foreign write, and pendingBackups_ holds unreadable values until a backup succeeds.
 * A save does nothing until a load pass of the same scene has completed.
 */
#include "framework/storage/StorageBehaviorBase.h"

#include <stdexcept>
#include <vector>

#include "engine/KeyValueStoreError.h"
#include "engine/Log.h"
#include "framework/Coroutines.h"
#include "framework/IScene.h"
#include "framework/storage/StorageCipher.h"

namespace Orvex::Architecture::StorageSystem {

Engine::RoutineHandle StorageBehaviorBase::LoadAsync(IScene& scene) {
    return Tools::Coroutines::StartRoutine(LoadAsyncRoutine(scene));
}

Engine::Routine StorageBehaviorBase::LoadAsyncRoutine(IScene& scene) {
    // The pass gives up control between repositories, so a second one could start and clear the
    // maps this one is filling. The refused pass ends without raising the loaded event.
    if (isOnProcess_) {
        Engine::Log::Error("You cannot load scene while another process is running");
        co_return;
    }
    // These three stay in this state until the pass ends, which makes a save asked for between two
    // frames skip itself. pendingBackups_ is left alone on purpose of its contents: values still
    // waiting for a backup survive a new load.
    isInitialized_ = false;
    isOnProcess_ = true;
    loadedScene_ = nullptr;
    repoDataMap_.clear();
    storedValues_.clear();
    if (!StoreIsReadable()) {
        Engine::Log::Error(
            "Storage: the save cannot be read now; the game starts from the default records "
            "and merges them with the stored ones once it can save");
    }
    for (IRepository* repository : scene.GetRepositories<IRepository>()) {
        const std::string id = repository->id();
        const RepoData defaultRecord = repository->GetRepoDataDefault();
        repoDataMap_.insert_or_assign(id, ReadRecord(id, defaultRecord));
        co_await Engine::NextFrame{};
    }
    // The record key is derived once a session (Engine::Crypto keeps it): while loading, so the first
    // save's frame does not wait for it. An empty text encrypts to itself. Without key texts nothing is
    // derived; a save says so itself.
    try {
        Encrypt("");
    } catch (const std::exception&) {
    }
    // Runs before the loaded event, so its listeners already find isSaving() up to date.
    CheckWritable();
    // The flags change before the event is raised, so a listener may save this scene or start
    // another load straight away.
    isInitialized_ = true;
    isOnProcess_ = false;
    loadedScene_ = &scene;
    onStorageLoadedEvent_.Raise();
}

void StorageBehaviorBase::CheckWritable() {
    try {
        RunInTransaction([] {});
        SetSaving(true);
    } catch (const std::exception& error) {
        SetSaving(false, error.what());
    }
}

RepoData StorageBehaviorBase::ReadRecord(const std::string& id, const RepoData& defaultRecord) {
    std::optional<Engine::StoredValue> stored;
    try {
        stored = ReadStored(id);
    } catch (const Engine::KeyValueStoreError& error) {
        Engine::Log::Error("Storage: the record under \"" + id + "\" cannot be read now (" + error.what() +
                           "); it starts from its default record");
        // No entry goes into storedValues_ here. If a later save does find a value under this key,
        // it counts as a foreign write and is merged instead of being overwritten.
        return defaultRecord;
    }
    if (!stored) return defaultRecord;
    // Must come before the checks: KeepUnreadable looks up the raw value here, and without it
    // there would be nothing to back up.
    storedValues_.insert_or_assign(id, *stored);
    try {
        CheckStoredText(*stored);
    } catch (const std::exception& error) {
        KeepUnreadable(id, error.what());
        return defaultRecord;
    }
    // Outside the recovery: missing key texts are the program's fault, not the record's.
    const std::string plain = Decrypt(stored->data);
    try {
        return ParseRecord(id, plain);
    } catch (const std::exception& error) {
        KeepUnreadable(id, error.what());
        return defaultRecord;
    }
}

void StorageBehaviorBase::CheckStoredText(const Engine::StoredValue& stored) {
    if (!stored.isText()) throw std::runtime_error("it is stored as " + stored.Describe() + ", not as text");
    // Measures the stored text, not the plain record: 262144 bytes still pass, 262145 throw. In
    // Base64 that limit leaves about 196608 bytes for the padded record.
    if (stored.data.size() > kMaxRecordBytes) {
        throw std::runtime_error("it is " + std::to_string(stored.data.size()) +
                                 " bytes long, more than the " + std::to_string(kMaxRecordBytes) +
                                 " a record may hold");
    }
}

RepoData StorageBehaviorBase::ParseRecord(const std::string& id, std::string_view plainText) {
    RepoData record = Engine::FromJson<RepoData>(plainText);
    // A record names its own id, so a valid value that ended up under another repository's key is
    // refused and handled as unreadable.
    if (record.id != id) throw std::runtime_error("it is the record of \"" + record.id + "\"");
    return record;
}

void StorageBehaviorBase::KeepUnreadable(std::string_view key, std::string_view reason) {
    const std::string id(key);
    const auto loaded = storedValues_.find(id);
    std::string kept = "nothing was stored";
    if (loaded != storedValues_.end()) {
        try {
            kept = "the stored text is kept under \"" + WriteBackup(id, loaded->second) + "\"";
        } catch (const Engine::KeyValueStoreError& error) {
            // Queued as raw data, so the next save can store the backup inside the same
            // transaction that overwrites the key.
            pendingBackups_.insert_or_assign(id, loaded->second);
            kept = std::string("the stored text cannot be kept yet (") + error.what() +
                   "), so no save overwrites it until it is";
        }
    }
    Engine::Log::Error("Storage: the record under \"" + id + "\" cannot be read (" +
                       Engine::Log::Escape(reason) + "); it starts from its default record, and " + kept);
}

std::string StorageBehaviorBase::BackupKey(std::string_view id, int n) {
    return std::string(id) + "_CORRUPT" + (n > 1 ? "_" + std::to_string(n) : "");
}

std::string StorageBehaviorBase::WriteBackup(const std::string& id, const Engine::StoredValue& value) {
    std::string key;
    // A save calls this from within its own transaction, so RunInTransaction has to accept nested
    // use.
    RunInTransaction([&] {
        // Looks for the same value or a free key, and never overwrites a different backup. If
        // "A_CORRUPT" holds another value and "A_CORRUPT_2" is free, the value goes to the second;
        // the next time the same value turns up, n = 2 matches and nothing is written.
        for (int n = 1;; ++n) {
            key = BackupKey(id, n);
            const std::optional<Engine::StoredValue> existing = ReadStored(key);
            if (existing == value) return;  // kept already, by an earlier launch
            if (!existing) break;
        }
        WriteStored(key, value);
    });
    return key;
}

void StorageBehaviorBase::SaveAllRepositories(IScene& scene) {
    // A skipped save raises no event and leaves isSaving() as it was. Scenes are compared by
    // address, so a different scene object needs its own load pass.
    if (isOnProcess_ || !isInitialized_ || loadedScene_ != &scene) {
        Engine::Log::Info("Storage: save skipped, the records of this scene are not loaded yet");
        return;
    }
    // Collects what was written and reaches the maps only after the transaction returns. Updating
    // them inside the loop would leave memory ahead of the store when a later repository fails.
    std::vector<std::pair<RepoData, std::string>> written;
    try {
        RunInTransaction([&] {
            // A value that could not be backed up is kept before its key is written over.
            for (const auto& [id, value] : pendingBackups_) WriteBackup(id, value);
            for (IRepository* repository : scene.GetRepositories<IRepository>()) {
                // Not initialised yet, it holds no entity; what is stored for it is still what was loaded.
                if (!repository->isInitialized()) continue;
                // The stored value is read under repository.id() but written under record.id, so a
                // repository's record must carry the repository's own id.
                RepoData record = RecordToSave(*repository);
                std::string text = Encrypt(Engine::ToJson(record));
                WriteText(record.id, text);
                written.emplace_back(std::move(record), std::move(text));
            }
        });
    } catch (const std::exception& error) {
        // A store error, a number JSON cannot hold, a repository that throws: the round goes on.
        SetSaving(false, error.what());
        return;
    }
    // Cleared only now, because a transaction that fails also undoes the backups written in it,
    // and they must stay queued.
    pendingBackups_.clear();
    for (auto& [record, text] : written) {
        // This must compare equal to what ReadStored returns for the text just written; otherwise
        // the next save would take its own write for another copy's and merge.
        storedValues_.insert_or_assign(record.id, Engine::StoredValue{.data = std::move(text)});
        repoDataMap_.insert_or_assign(record.id, std::move(record));
    }
    SetSaving(true);
}

// Updates the state before raising, so listeners see the new isSaving(). Three failures in a row
// with the same reason give one log line, three save-failed events and one change event. Success
// clears lastFailure_, so the same reason is logged again if it returns later.
void StorageBehaviorBase::SetSaving(bool saving, std::string_view reason) {
    if (saving) {
        if (!isSaving_) Engine::Log::Info("Storage: saving again; what was played meanwhile is stored");
        lastFailure_.clear();
    } else {
        if (reason != lastFailure_) {
            Engine::Log::Error("Storage: the game was not saved (" + Engine::Log::Escape(reason) +
                               "); play goes on, and the next save tries again");
        }
        lastFailure_ = std::string(reason);
    }
    const bool changed = saving != isSaving_;
    isSaving_ = saving;
    if (!saving) onSaveFailedEvent_.Raise(lastFailure_);
    if (changed) onSavingChangedEvent_.Raise(saving);
}

RepoData StorageBehaviorBase::RecordToSave(IRepository& repository) const {
    const std::string id = repository.id();
    // Left outside the try block: a store error here aborts the whole save instead of passing for
    // a missing record.
    const std::optional<Engine::StoredValue> stored = ReadStored(id);
    const auto known = storedValues_.find(id);
    // Still what this copy read or wrote last (or still nothing): nobody else has written since.
    if (!stored || (known != storedValues_.end() && known->second == *stored))
        return repository.GetRepoData();
    RepoData theirs;
    try {
        // Checked again because another copy may have written anything under this key since the
        // load, including a value that is not text.
        CheckStoredText(*stored);
        theirs = ParseRecord(id, Decrypt(stored->data));
    } catch (const std::exception&) {
        // Not a record of this repository now: its own is all there is to write.
        return repository.GetRepoData();
    }
    // What this copy started from: the record it loaded or last wrote.
    const auto base = repoDataMap_.find(id);
    return repository.MergeStoredRecord(
        theirs, base != repoDataMap_.end() ? base->second : repository.GetRepoDataDefault());
}

RepoData StorageBehaviorBase::GetRepoData(std::string_view key, const RepoData& defaultValue) const {
    // Returned by value, so the caller's record does not change when a later load or save replaces
    // the entry.
    const auto found = repoDataMap_.find(key);
    return found != repoDataMap_.end() ? found->second : defaultValue;
}

std::string StorageBehaviorBase::Encrypt(std::string_view plainText) {
    return StorageCipher::Encrypt(plainText);
}

std::string StorageBehaviorBase::Decrypt(std::string_view encryptedText) {
    return StorageCipher::Decrypt(encryptedText);
}

}  // namespace Orvex::Architecture::StorageSystem
