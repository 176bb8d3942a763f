#pragma once

#include <string>

#include "engine/Routine.h"
#include "framework/storage/RepoData.h"

namespace Orvex::Architecture {

// A scene service that holds one kind of persistent data, keyed in the save store by its id.
class IRepository {
public:
    virtual ~IRepository() = default;
    virtual bool isInitialized() const = 0;
    virtual std::string id() const = 0;
    virtual void OnCreate() = 0;
    virtual Engine::RoutineHandle InitializeAsync() = 0;
    virtual void Start() = 0;
    virtual StorageSystem::RepoData GetRepoData() const = 0;
    virtual StorageSystem::RepoData GetRepoDataDefault() const = 0;
    virtual std::string GetStatusStartInitializing() const = 0;
    virtual std::string GetStatusCompleteInitializing() const = 0;
    virtual std::string GetStatusStart() const = 0;

    // Another copy of the game on the same save has written `stored` since this copy read `base` (the
    // record it loaded or last wrote): the record to write instead of this copy's own, inside the save's
    // transaction. A repository that merges also takes the merged data as its own. By default this
    // copy's record is written as it is.
    virtual StorageSystem::RepoData MergeStoredRecord(const StorageSystem::RepoData& /*stored*/,
                                                      const StorageSystem::RepoData& /*base*/) {
        return GetRepoData();
    }
};

}  // namespace Orvex::Architecture
