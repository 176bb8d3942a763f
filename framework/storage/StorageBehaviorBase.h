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

namespace Orvex::Architecture::StorageSystem {

// The records in memory, the load and save passes and the cipher, over a store of texts by key that
// a subclass provides.
//
// Load pass: one repository record per frame, in registry order, completing one frame after the last.
// A record that decrypts but does not parse gets the repository's default; its stored text is copied
// to "<id>_CORRUPT" so that the next save does not destroy it, and the engine log names the key.
//
// Save pass: writes only what a completed load pass of that same scene brought into memory. Before
// that (a focus loss on the loading screen, say) it writes nothing, and a repository that has not
// initialised yet keeps its stored record.
class StorageBehaviorBase : public IStorageBehavior {
public:
    Engine::Event<>& OnStorageLoadedEvent() final { return onStorageLoadedEvent_; }
    Engine::RoutineHandle LoadAsync(IScene& scene) final;
    void SaveAllRepositories(IScene& scene) override;
    // The record the last load pass (or a later save) holds under `key`; never reads the store.
    RepoData GetRepoData(std::string_view key, const RepoData& defaultValue) const override;

    const std::map<std::string, RepoData, std::less<>>& repoDataMap() const { return repoDataMap_; }
    bool isInitialized() const { return isInitialized_; }
    bool isOnProcess() const { return isOnProcess_; }

protected:
    virtual Engine::Routine LoadAsyncRoutine(IScene& scene);
    // Keeps the record in memory, then writes it encrypted under `key`.
    virtual void SetRepoData(const std::string& key, const RepoData& value);

    template <class T>
    void SetCustom(std::string_view key, const T& value) {
        WriteText(key, Encrypt(Engine::ToJson(value)));
    }
    // The value stored under `key`, decrypted and parsed (JsonError if it does not parse), or the
    // default when the store has no such key.
    template <class T>
    T GetCustom(std::string_view key, const T& defaultValue) const {
        const std::optional<std::string> stored = ReadText(key);
        return stored ? Engine::FromJson<T>(Decrypt(*stored)) : defaultValue;
    }

    // The store of texts by key under the records.
    virtual std::optional<std::string> ReadText(std::string_view key) const = 0;
    virtual void WriteText(std::string_view key, std::string_view text) = 0;

    static int BoolToInteger(bool value) { return value ? 1 : 0; }
    static std::string Encrypt(std::string_view plainText);
    static std::string Decrypt(std::string_view encryptedText);

private:
    RepoData ReadRecord(const std::string& id, const RepoData& defaultRecord);

    std::map<std::string, RepoData, std::less<>> repoDataMap_;
    bool isInitialized_ = false;
    bool isOnProcess_ = false;
    // The scene of the last completed load pass: the only one whose records a save may write.
    const IScene* loadedScene_ = nullptr;
    Engine::Event<> onStorageLoadedEvent_;
};

}  // namespace Orvex::Architecture::StorageSystem
