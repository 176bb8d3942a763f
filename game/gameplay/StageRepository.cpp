/*
 * Keeps the stage progress in an optional that Initialize fills from storage, and wraps it as a
 * RepoData record for saving. A merge compares win counts alone, and a stored record with more
 * wins is taken over whole.
 */
#include "game/gameplay/StageRepository.h"

#include <exception>

#include "engine/Log.h"

namespace Gravlo::Gameplay {

using Orvex::Architecture::StorageSystem::RepoData;

RepoData StageRepository::GetRepoData() const {
    return {id(), repoEntity_ ? *repoEntity_ : StagesEntity{}, version()};
}

RepoData StageRepository::GetRepoDataDefault() const {
    return {id(), StagesEntity{}, version()};
}

void StageRepository::Initialize() {
    repoEntity_ = GetStoredEntity<StagesEntity>();
}

RepoData StageRepository::MergeStoredRecord(const RepoData& stored, const RepoData& /*base*/) {
    try {
        const auto storedEntity = stored.GetEntity<StagesEntity>();
        // Strictly greater: with 5 wins stored against 5 held, the held entity stays, its
        // currentStageIndex included. Before Initialize nothing is held, so nothing is adopted.
        if (repoEntity_ && storedEntity.fakeStageIndex > repoEntity_->fakeStageIndex) {
            Engine::Log::Info(std::string(ID) + ": another copy of the game has won more stages (" +
                              std::to_string(storedEntity.fakeStageIndex) + " against " +
                              std::to_string(repoEntity_->fakeStageIndex) +
                              "); play goes on from its progress");
            repoEntity_ = storedEntity;
        }
    } catch (const std::exception&) {
        // What is stored now does not read: this copy's progress replaces it.
    }
    return GetRepoData();
}

void StageRepository::OnInitialized() {
    // Dereferences the optional, so Initialize must have run first.
    Engine::Log::Info("STAGE REPO LOADED: \n" + repoEntity_->ToJson());
}

}  // namespace Gravlo::Gameplay
