/*
 * Moves repository records between memory and a store of encrypted texts. A load pass reads,
 * decrypts and parses each text into repoDataMap_ and keeps the raw text in storedTexts_, which
 * later serves for backups and for noticing foreign writes. A save pass goes the other way inside
 * one transaction and updates both maps only once that has succeeded. A load must therefore
 * complete for a scene before a save of it writes anything.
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
    if (isOnProcess_) {
        Engine::Log::Error("You cannot load scene while another process is running");
        co_return;
    }
    // The state is changed before the first co_await, so a save called between two frames of the
    // pass finds it unfinished and writes nothing.
    isInitialized_ = false;
    isOnProcess_ = true;
    loadedScene_ = nullptr;
    // pendingBackups_ is left alone: a backup still owed from an earlier pass has to survive a new
    // load.
    repoDataMap_.clear();
    storedTexts_.clear();
    for (IRepository* repository : scene.GetRepositories<IRepository>()) {
        const std::string id = repository->id();
        const RepoData defaultRecord = repository->GetRepoDataDefault();
        repoDataMap_.insert_or_assign(id, ReadRecord(id, defaultRecord));
        co_await Engine::NextFrame{};
    }
    // The state is complete before the event is raised, so a subscriber can save or start another
    // load at once.
    isInitialized_ = true;
    isOnProcess_ = false;
    loadedScene_ = &scene;
    onStorageLoadedEvent_.Raise();
}

RepoData StorageBehaviorBase::ReadRecord(const std::string& id, const RepoData& defaultRecord) {
    const std::optional<std::string> stored = ReadText(id);
    if (!stored) return defaultRecord;
    // Must come before parsing, since KeepUnreadable takes the text to back up from this map. It
    // is the text as stored, still encrypted.
    storedTexts_.insert_or_assign(id, *stored);
    // Outside the recovery: missing key texts are the program's fault, not the record's.
    const std::string plain = Decrypt(*stored);
    try {
        return ParseRecord(id, plain);
    } catch (const std::exception& error) {
        KeepUnreadable(id, error.what());
        return defaultRecord;
    }
}

RepoData StorageBehaviorBase::ParseRecord(const std::string& id, std::string_view text) {
    RepoData record = Engine::FromJson<RepoData>(text);
    // Valid JSON is not enough: a record with id "A" found under key "B" is rejected, and the
    // callers treat it like any unreadable text.
    if (record.id != id) throw std::runtime_error("it is the record of \"" + record.id + "\"");
    return record;
}

void StorageBehaviorBase::KeepUnreadable(std::string_view key, std::string_view reason) {
    const std::string id(key);
    const auto loaded = storedTexts_.find(id);
    std::string kept = "nothing was stored";
    if (loaded != storedTexts_.end()) {
        try {
            kept = "the stored text is kept under \"" + WriteBackup(id, loaded->second) + "\"";
        } catch (const Engine::KeyValueStoreError& error) {
            // The failed backup is remembered, not dropped; the next save writes it in the same
            // transaction that would replace the original, so both happen or neither.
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

std::string StorageBehaviorBase::WriteBackup(const std::string& id, const std::string& text) {
    std::string key;
    // If "A_CORRUPT" holds a different text and "A_CORRUPT_2" is free, the loop stops at n = 2 and
    // writes there. SaveAllRepositories calls this inside its own transaction, so RunInTransaction
    // has to accept a nested call.
    RunInTransaction([&] {
        for (int n = 1;; ++n) {
            key = BackupKey(id, n);
            const std::optional<std::string> existing = ReadText(key);
            if (existing == text) return;  // kept already, by an earlier launch
            if (!existing) break;
        }
        WriteText(key, text);
    });
    return key;
}

void StorageBehaviorBase::SaveAllRepositories(IScene& scene) {
    if (isOnProcess_ || !isInitialized_ || loadedScene_ != &scene) {
        Engine::Log::Info("Storage: save skipped, the records of this scene are not loaded yet");
        return;
    }
    // Collects what the transaction writes; copying it into the maps right away would leave them
    // ahead of the store if a later write failed.
    std::vector<std::pair<RepoData, std::string>> written;
    try {
        RunInTransaction([&] {
            // A text that could not be backed up is kept before its key is written over.
            for (const auto& [id, text] : pendingBackups_) WriteBackup(id, text);
            for (IRepository* repository : scene.GetRepositories<IRepository>()) {
                // Not initialised yet, it holds no entity; what is stored for it is still what was loaded.
                if (!repository->isInitialized()) continue;
                RepoData record = RecordToSave(*repository);
                std::string text = Encrypt(Engine::ToJson(record));
                WriteText(record.id, text);
                written.emplace_back(std::move(record), std::move(text));
            }
        });
    } catch (const Engine::KeyValueStoreError& error) {
        // Only store errors end here. Another exception goes on to the caller, and the maps are
        // unchanged then too.
        Engine::Log::Error(std::string("Storage: the game was not saved (") + error.what() +
                           "); the next save tries again");
        onSaveFailedEvent_.Raise(error.what());
        return;
    }
    // Reached only after the transaction succeeded, so the backups it wrote are no longer owed.
    pendingBackups_.clear();
    for (auto& [record, text] : written) {
        storedTexts_.insert_or_assign(record.id, std::move(text));
        repoDataMap_.insert_or_assign(record.id, std::move(record));
    }
}

// Merging is needed only when the store holds something other than the known text. If the load
// found nothing under the id and a text is there now, that counts as a foreign write as well and
// is merged.
RepoData StorageBehaviorBase::RecordToSave(IRepository& repository) const {
    if (!repository.mergesStoredRecord()) return repository.GetRepoData();
    const std::string id = repository.id();
    const std::optional<std::string> stored = ReadText(id);
    // Still the text this copy read or wrote last: nobody else has written since.
    const auto known = storedTexts_.find(id);
    if (!stored || (known != storedTexts_.end() && known->second == *stored)) return repository.GetRepoData();
    try {
        return repository.MergeStoredRecord(ParseRecord(id, Decrypt(*stored)));
    } catch (const std::exception&) {
        // Not a record of this repository now: its own is all there is to write.
        return repository.GetRepoData();
    }
}

RepoData StorageBehaviorBase::GetRepoData(std::string_view key, const RepoData& defaultValue) const {
    // The map's transparent std::less<> lets a string_view be looked up without building a string.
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
