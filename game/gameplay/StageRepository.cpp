#include "game/gameplay/StageRepository.h"

#include "engine/JsonError.h"
#include "engine/Log.h"
#include "framework/storage/Storage.h"

namespace Gravlo::Gameplay {

using Orvex::Architecture::StorageSystem::RepoData;

RepoData StageRepository::GetRepoData() const {
    return {id(), repoEntity_ ? *repoEntity_ : StagesEntity{}, version()};
}

RepoData StageRepository::GetRepoDataDefault() const {
    return {id(), StagesEntity{}, version()};
}

void StageRepository::Initialize() {
    const RepoData repoData =
        Orvex::Architecture::StorageSystem::Storage::GetRepoData(id(), GetRepoDataDefault());
    try {
        repoEntity_ = repoData.GetEntity<StagesEntity>();
    } catch (const Engine::JsonError& error) {
        // An unreadable record must not stop the game: play starts again from stage 1.
        Engine::Log::Error(std::string(ID) + ": stored progress is unreadable (" + error.what() +
                           "); starting from stage 1");
        repoEntity_ = StagesEntity{};
    }
}

void StageRepository::OnInitialized() {
    Engine::Log::Info("STAGE REPO LOADED: \n" + repoEntity_->ToJson());
}

}  // namespace Gravlo::Gameplay
