#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "engine/StoredValue.h"
#include "framework/storage/IStorageBehavior.h"
#include "framework/storage/RepoData.h"

namespace Orvex::Architecture {
class IRepository;
}

namespace Orvex::Architecture::StorageSystem {

// The records in memory, the load and save passes and the cipher, over a store of values by key that
// a subclass provides.
//
// Load pass: one repository record per frame, in registry order, completing one frame after the last.
// A stored value that does not read as that repository's record (or, later, whose entity the repository
// cannot read: KeepUnreadable) gives the repository its default; the value is kept, exactly as stored,
// under a backup key (BackupKey) before anything can overwrite it, and one error line names the key and
// the reason. A store that cannot be read at all gives every repository its default record.
//
// Save pass: one transaction. It writes only what a completed load pass of that same scene brought
// into memory; before that (a focus loss on the loading screen, say) it writes nothing, and a repository
// that has not initialised yet keeps its stored record. When another copy of the game has written a
// record since this one read it, the repository merges the two (IRepository::MergeStoredRecord). Any
// failure is caught here and changes nothing, in the store or in memory: isSaving() turns false, the
// engine log says why once, OnSaveFailedEvent is raised, and the next save writes everything again.
class StorageBehaviorBase : public IStorageBehavior {
public:
    // A stored record longer than this is unreadable: no record of a game comes near it, and reading
    // one that size would hold the start.
    static constexpr std::size_t kMaxRecordBytes = 256 * 1024;

    Engine::Event<>& OnStorageLoadedEvent() final { return onStorageLoadedEvent_; }
    Engine::Event<const std::string&>& OnSaveFailedEvent() final { return onSaveFailedEvent_; }
    Engine::Event<bool>& OnSavingChangedEvent() final { return onSavingChangedEvent_; }
    Engine::RoutineHandle LoadAsync(IScene& scene) final;
    void SaveAllRepositories(IScene& scene) override;
    // The record the last load pass (or a later save) holds under `key`; never reads the store.
    RepoData GetRepoData(std::string_view key, const RepoData& defaultValue) const override;
    void KeepUnreadable(std::string_view key, std::string_view reason) override;
    bool isSaving() const final { return isSaving_; }

    const std::map<std::string, RepoData, std::less<>>& repoDataMap() const { return repoDataMap_; }
    bool isInitialized() const { return isInitialized_; }
    bool isOnProcess() const { return isOnProcess_; }

    // Where the n-th unreadable value of `id` is kept: "<id>_CORRUPT", then "<id>_CORRUPT_2", ...
    static std::string BackupKey(std::string_view id, int n);

protected:
    virtual Engine::Routine LoadAsyncRoutine(IScene& scene);

    // The store of values by key under the records; a failed write throws Engine::KeyValueStoreError.
    virtual std::optional<Engine::StoredValue> ReadStored(std::string_view key) const = 0;
    virtual void WriteStored(std::string_view key, const Engine::StoredValue& value) = 0;
    virtual void WriteText(std::string_view key, std::string_view text) = 0;
    // Runs `work` so that its writes take effect together or not at all.
    virtual void RunInTransaction(const std::function<void()>& work) = 0;
    // False when what the store answers is not what it holds (its file cannot be opened).
    virtual bool StoreIsReadable() const = 0;

    static int BoolToInteger(bool value) { return value ? 1 : 0; }
    static std::string Encrypt(std::string_view plainText);
    static std::string Decrypt(std::string_view encryptedText);

    // A save or a setting could not be written (`reason`), or could again (no reason).
    void SetSaving(bool saving, std::string_view reason = {});

private:
    RepoData ReadRecord(const std::string& id, const RepoData& defaultRecord);
    // Throws, saying why, when `stored` cannot hold a record: not text, or too long.
    static void CheckStoredText(const Engine::StoredValue& stored);
    // The record `plainText` holds for `id`; throws, saying why, when it holds none.
    static RepoData ParseRecord(const std::string& id, std::string_view plainText);
    // The record a save writes for `repository`: its own, merged with the stored one when another copy
    // has written that since.
    RepoData RecordToSave(IRepository& repository) const;
    // Keeps `value` under the first free backup key of `id` (or the one already holding it); its key.
    std::string WriteBackup(const std::string& id, const Engine::StoredValue& value);
    // Whether saves can be written, tried with an empty transaction.
    void CheckWritable();

    std::map<std::string, RepoData, std::less<>> repoDataMap_;
    // The value under each key as this copy last read (load pass) or wrote (save) it: what an unreadable
    // record's backup keeps, and how a save sees that another copy has written since.
    std::map<std::string, Engine::StoredValue, std::less<>> storedValues_;
    // Unreadable values whose backup could not be written yet; the next save writes them first.
    std::map<std::string, Engine::StoredValue, std::less<>> pendingBackups_;
    bool isInitialized_ = false;
    bool isOnProcess_ = false;
    bool isSaving_ = true;
    // What the engine log was last told of a failing save, so a failure that repeats is told once.
    std::string lastFailure_;
    // The scene of the last completed load pass: the only one whose records a save may write.
    const IScene* loadedScene_ = nullptr;
    Engine::Event<> onStorageLoadedEvent_;
    Engine::Event<const std::string&> onSaveFailedEvent_;
    Engine::Event<bool> onSavingChangedEvent_;
};

}  // namespace Orvex::Architecture::StorageSystem
