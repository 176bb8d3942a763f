#include "framework/storage/StorageBehaviorBase.h"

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
    isInitialized_ = false;
    isOnProcess_ = true;
    loadedScene_ = nullptr;
    repoDataMap_.clear();
    for (IRepository* repository : scene.GetRepositories<IRepository>()) {
        const std::string id = repository->id();
        const RepoData defaultRecord = repository->GetRepoDataDefault();
        repoDataMap_.insert_or_assign(id, ReadRecord(id, defaultRecord));
        co_await Engine::NextFrame{};
    }
    isInitialized_ = true;
    isOnProcess_ = false;
    loadedScene_ = &scene;
    onStorageLoadedEvent_.Raise();
}

RepoData StorageBehaviorBase::ReadRecord(const std::string& id, const RepoData& defaultRecord) {
    try {
        return GetCustom<RepoData>(id, defaultRecord);
    } catch (const Engine::JsonError& error) {
        const std::string backupKey = id + "_CORRUPT";
        if (const std::optional<std::string> stored = ReadText(id)) WriteText(backupKey, *stored);
        Engine::Log::Error("Storage: the record under \"" + id + "\" cannot be read (" + error.what() +
                           "); it gets its default record, and the stored text is kept under \"" + backupKey +
                           "\"");
        return defaultRecord;
    }
}

void StorageBehaviorBase::SaveAllRepositories(IScene& scene) {
    if (isOnProcess_ || !isInitialized_ || loadedScene_ != &scene) {
        Engine::Log::Info("Storage: save skipped, the records of this scene are not loaded yet");
        return;
    }
    for (IRepository* repository : scene.GetRepositories<IRepository>()) {
        // Not initialised yet, it holds no entity; what is stored for it is still what was loaded.
        if (!repository->isInitialized()) continue;
        const RepoData record = repository->GetRepoData();
        SetRepoData(record.id, record);
    }
}

void StorageBehaviorBase::SetRepoData(const std::string& key, const RepoData& value) {
    repoDataMap_.insert_or_assign(key, value);
    SetCustom(key, value);
}

RepoData StorageBehaviorBase::GetRepoData(std::string_view key, const RepoData& defaultValue) const {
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
