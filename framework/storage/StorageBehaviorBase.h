#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "framework/storage/IStorageBehavior.h"
#include "framework/storage/RepoData.h"

namespace Orvex::Architecture {
class IRepository;
}

namespace Orvex::Architecture::StorageSystem {

// The records in memory, the load and save passes and the cipher, over a store of texts by key that
// a subclass provides.
//
// Load pass: one repository record per frame, in registry order, completing one frame after the last.
// A stored text that does not read as that repository's record (or, later, whose entity the repository
// cannot read: KeepUnreadable) gives the repository its default; the text is kept under a backup key
// (BackupKey) before anything can overwrite it, and one error line names the key and the reason.
//
// Save pass: one transaction. It writes only what a completed load pass of that same scene brought
// into memory; before that (a focus loss on the loading screen, say) it writes nothing, and a repository
// that has not initialised yet keeps its stored record. A failed write is logged and changes nothing,
// in the store or in memory; the next save writes everything again.
class StorageBehaviorBase : public IStorageBehavior {
public:
    Engine::Event<>& OnStorageLoadedEvent() final { return onStorageLoadedEvent_; }
    Engine::Event<const std::string&>& OnSaveFailedEvent() final { return onSaveFailedEvent_; }
    Engine::RoutineHandle LoadAsync(IScene& scene) final;
    void SaveAllRepositories(IScene& scene) override;
    // The record the last load pass (or a later save) holds under `key`; never reads the store.
    RepoData GetRepoData(std::string_view key, const RepoData& defaultValue) const override;
    void KeepUnreadable(std::string_view key, std::string_view reason) override;

    const std::map<std::string, RepoData, std::less<>>& repoDataMap() const { return repoDataMap_; }
    bool isInitialized() const { return isInitialized_; }
    bool isOnProcess() const { return isOnProcess_; }

    // Where the n-th unreadable text of `id` is kept: "<id>_CORRUPT", then "<id>_CORRUPT_2", ...
    static std::string BackupKey(std::string_view id, int n);

protected:
    virtual Engine::Routine LoadAsyncRoutine(IScene& scene);

    // The store of texts by key under the records; a failed write throws Engine::KeyValueStoreError.
    virtual std::optional<std::string> ReadText(std::string_view key) const = 0;
    virtual void WriteText(std::string_view key, std::string_view text) = 0;
    // Runs `work` so that its writes take effect together or not at all.
    virtual void RunInTransaction(const std::function<void()>& work) = 0;

    static int BoolToInteger(bool value) { return value ? 1 : 0; }
    static std::string Encrypt(std::string_view plainText);
    static std::string Decrypt(std::string_view encryptedText);

private:
    RepoData ReadRecord(const std::string& id, const RepoData& defaultRecord);
    // The record `text` holds for `id`; throws, saying why, when it holds none.
    static RepoData ParseRecord(const std::string& id, std::string_view text);
    // The record a save writes for `repository`, merged with what the store holds now when it asks.
    RepoData RecordToSave(IRepository& repository) const;
    // Keeps `text` under the first free backup key of `id` (or the one already holding it); its key.
    std::string WriteBackup(const std::string& id, const std::string& text);

    std::map<std::string, RepoData, std::less<>> repoDataMap_;
    // The text under each key as this copy last read (load pass) or wrote (save) it: what an unreadable
    // record's backup keeps, and how a save sees that another copy has written since.
    std::map<std::string, std::string, std::less<>> storedTexts_;
    // Unreadable texts whose backup could not be written yet; the next save writes them first.
    std::map<std::string, std::string, std::less<>> pendingBackups_;
    bool isInitialized_ = false;
    bool isOnProcess_ = false;
    // The scene of the last completed load pass: the only one whose records a save may write.
    const IScene* loadedScene_ = nullptr;
    Engine::Event<> onStorageLoadedEvent_;
    Engine::Event<const std::string&> onSaveFailedEvent_;
};

}  // namespace Orvex::Architecture::StorageSystem
