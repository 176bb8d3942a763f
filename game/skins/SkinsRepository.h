#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Repository.h"
#include "game/skins/InsertionOrderedMap.h"
#include "game/skins/SkinInfo.h"
#include "game/skins/SkinState.h"
#include "game/skins/SkinsRepoEntity.h"

namespace Gravlo::Skins {

// Which skins are unlocked and which one the ball wears, with the catalogue they refer to.
class SkinsRepository final : public Orvex::Architecture::Repository {
public:
    static constexpr const char* ID = "SKINS_REPOSITORY";
    static constexpr const char* ID_SKIN_SELECTED_BY_DEFAULT = "bskin_default";
    static constexpr const char* PATH_INFOS_FOLDER = "SkinInfos";

    std::string id() const override { return ID; }

    const InsertionOrderedMap<std::shared_ptr<SkinState>>& skinStatesMap() const { return skinStatesMap_; }
    const InsertionOrderedMap<std::shared_ptr<SkinInfo>>& skinInfosMap() const { return skinInfosMap_; }
    const std::string& selectedSkinId() const { return selectedSkinId_; }
    void SetSelectedSkinId(std::string skinId) { selectedSkinId_ = std::move(skinId); }

    std::vector<std::shared_ptr<SkinInfo>> GetAllSkinsInfo() const;
    // A fresh state for a skin that has none yet, added to the map and to the persisted list.
    std::shared_ptr<SkinState> CreateDeafultSkinState(const SkinInfo& skinInfo);

    Orvex::Architecture::StorageSystem::RepoData GetRepoData() const override;
    Orvex::Architecture::StorageSystem::RepoData GetRepoDataDefault() const override;
    // A skin unlocked by either copy stays unlocked; the worn skin follows the most recent change.
    Orvex::Architecture::StorageSystem::RepoData MergeStoredRecord(
        const Orvex::Architecture::StorageSystem::RepoData& stored,
        const Orvex::Architecture::StorageSystem::RepoData& base) override;

protected:
    void Initialize() override;

private:
    void LoadRepoEntity();
    void InitSkinStatesMap();
    void InitSkinInfosMap();
    void CheckSelectedSkin();

    // The entity lives here in shared form: each state object is the one the skins and the map see,
    // and the list keeps stored states of skins no longer in the catalogue.
    std::string selectedSkinId_;
    std::vector<std::shared_ptr<SkinState>> skinStates_;
    InsertionOrderedMap<std::shared_ptr<SkinState>> skinStatesMap_;
    InsertionOrderedMap<std::shared_ptr<SkinInfo>> skinInfosMap_;
};

}  // namespace Gravlo::Skins
