#pragma once

#include <memory>
#include <string>

#include "framework/Repository.h"
#include "game/skins/PlayerSkinCollectingConfig.h"
#include "game/skins/PlayerSkinCollectingRepoEntity.h"

namespace Gravlo::Skins {

class SkinsInteractor;

// The collecting target and progress, and the weighted draw of the next target.
class PlayerSkinCollectingRepository final : public Orvex::Architecture::Repository {
public:
    static constexpr const char* ID = "PLAYER_SKIN_COLLECT";
    static constexpr const char* PATH_SKIN_COLLECT_CONFIG = "Config/PlayerSkinsCollectingConfig";

    std::string id() const override { return ID; }

    PlayerSkinCollectingRepoEntity& repoEntity() { return repoEntity_; }
    const PlayerSkinCollectingRepoEntity& repoEntity() const { return repoEntity_; }
    const PlayerSkinCollectingConfig& config() const { return *config_; }

    // A draw among the locked skins other than the current target; null when there is none.
    std::shared_ptr<SkinInfo> TryGetRandomLockedSkinInfo() const;
    // A draw over every configured pair, whatever its lock state.
    std::shared_ptr<SkinInfo> GetRandomLockedSkinInfoDefault() const;

    Orvex::Architecture::StorageSystem::RepoData GetRepoData() const override;
    Orvex::Architecture::StorageSystem::RepoData GetRepoDataDefault() const override;
    // The target and its bar go together and follow the most recent change.
    Orvex::Architecture::StorageSystem::RepoData MergeStoredRecord(
        const Orvex::Architecture::StorageSystem::RepoData& stored,
        const Orvex::Architecture::StorageSystem::RepoData& base) override;

protected:
    void Initialize() override;

private:
    void LoadConfig() const;

    PlayerSkinCollectingRepoEntity repoEntity_;
    // Loaded by the first default record, which the save store asks for before anything else.
    mutable std::shared_ptr<PlayerSkinCollectingConfig> config_;
    SkinsInteractor* skinsInteractor_ = nullptr;
};

}  // namespace Gravlo::Skins
