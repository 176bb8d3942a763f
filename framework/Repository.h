#pragma once

#include <exception>

#include "engine/Event.h"
#include "framework/IRepository.h"
#include "framework/Lifecycle.h"
#include "framework/storage/Storage.h"

namespace Orvex::Architecture {

class Game;

// Base of every repository: the shared lifecycle plus the record the save store reads and writes.
class Repository : public Lifecycle<IRepository> {
public:
    Engine::Event<Repository&> OnRepositoryInitializedEvent;
    Engine::Event<Repository&> OnRepositoryStartedEvent;

    virtual int version() const { return 1; }

    template <class T>
    T* GetInteractor() const;

protected:
    // The entity of the record the save store loaded for this repository (the default record on a
    // first launch). Whatever keeps it from being read, the repository gets its default entity and
    // the store keeps the stored text and logs why, so an edited or damaged save never stops a start.
    template <class T>
    T GetStoredEntity() const {
        const StorageSystem::RepoData defaultRecord = GetRepoDataDefault();
        const StorageSystem::RepoData record = StorageSystem::Storage::GetRepoData(id(), defaultRecord);
        try {
            return record.GetEntity<T>();
        } catch (const std::exception& error) {
            StorageSystem::Storage::KeepUnreadable(id(), error.what());
            return defaultRecord.GetEntity<T>();
        }
    }

private:
    std::string kind() const final { return "Repository"; }
    std::string label() const final { return "REPO"; }
    void RaiseInitialized() final { OnRepositoryInitializedEvent.Raise(*this); }
    void RaiseStarted() final { OnRepositoryStartedEvent.Raise(*this); }
};

}  // namespace Orvex::Architecture

#include "framework/Game.h"

template <class T>
T* Orvex::Architecture::Repository::GetInteractor() const {
    return Game::GetInteractor<T>();
}
