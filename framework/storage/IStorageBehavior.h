#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "framework/storage/RepoData.h"

namespace Orvex::Architecture {
class IScene;
}

namespace Orvex::Architecture::StorageSystem {

// What the Storage facade needs of a save store: a load pass over a scene's repositories, a save
// pass, boolean settings and the loaded records.
class IStorageBehavior {
public:
    virtual ~IStorageBehavior() = default;

    // Raised when a load pass has completed; subscribe and unsubscribe through it.
    virtual Engine::Event<>& OnStorageLoadedEvent() = 0;
    // Raised with the reason when a save pass could not write and changed nothing.
    virtual Engine::Event<const std::string&>& OnSaveFailedEvent() = 0;
    // Raised when saves start failing (false) or succeed again (true).
    virtual Engine::Event<bool>& OnSavingChangedEvent() = 0;
    // False from a save (or a start-up check) that could not write until one that could.
    virtual bool isSaving() const = 0;
    virtual Engine::RoutineHandle LoadAsync(IScene& scene) = 0;
    virtual void SaveAllRepositories(IScene& scene) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual RepoData GetRepoData(std::string_view key, const RepoData& defaultValue) const = 0;
    // The record loaded under `key` holds an entity its repository cannot read (`reason`): its
    // stored text is kept under a backup key and the engine log says so.
    virtual void KeepUnreadable(std::string_view key, std::string_view reason) = 0;
};

}  // namespace Orvex::Architecture::StorageSystem
