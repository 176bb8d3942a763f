#pragma once

#include <optional>
#include <string>

#include "framework/Repository.h"
#include "game/gameplay/StagesEntity.h"

namespace Gravlo::Gameplay {

// Loads, holds and hands out the stage progress; the save store writes it under ID. A save never
// writes fewer won stages over more: when another copy of the game on the same save has won more,
// this one takes its progress instead.
class StageRepository final : public Orvex::Architecture::Repository {
public:
    static constexpr const char* ID = "STAGE_REPOSITORY";

    std::string id() const override { return ID; }
    // The live progress; null until Initialize has run.
    const StagesEntity* repoEntity() const { return repoEntity_ ? &*repoEntity_ : nullptr; }

    Orvex::Architecture::StorageSystem::RepoData GetRepoData() const override;
    Orvex::Architecture::StorageSystem::RepoData GetRepoDataDefault() const override;
    // Progress only goes forward: the copy that has won more stages decides.
    Orvex::Architecture::StorageSystem::RepoData MergeStoredRecord(
        const Orvex::Architecture::StorageSystem::RepoData& stored,
        const Orvex::Architecture::StorageSystem::RepoData& base) override;
    // Replaces the progress in memory; the store sees it with the next save.
    void SetData(const StagesEntity& entity) { repoEntity_ = entity; }

protected:
    void Initialize() override;
    void OnInitialized() override;

private:
    std::optional<StagesEntity> repoEntity_;
};

}  // namespace Gravlo::Gameplay
