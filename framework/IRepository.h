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

    // True for a repository whose stored record another copy of the game on the same save may have
    // moved on since it was loaded: a save then re-reads the record in its own transaction and writes
    // what MergeStoredRecord makes of it.
    virtual bool mergesStoredRecord() const { return false; }
    virtual StorageSystem::RepoData MergeStoredRecord(const StorageSystem::RepoData& /*stored*/) {
        return GetRepoData();
    }
};

}  // namespace Orvex::Architecture
