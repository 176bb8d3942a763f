/*
 * Keeps the catalogue, the lock states and the selected id behind the saved skins record.
 * Initialize reads the record first, then indexes states and catalogue, and checks the selection
 * last because that needs the catalogue. The state objects are shared between the list, the map
 * and the run-time skins, so an unlock made through one is seen by the others and by the next
 * record.
 */
#include "game/skins/SkinsRepository.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/RecordMerge.h"

namespace Gravlo::Skins {

using Orvex::Architecture::StorageSystem::RepoData;

void SkinsRepository::Initialize() {
    LoadRepoEntity();
    InitSkinStatesMap();
    InitSkinInfosMap();
    CheckSelectedSkin();
}

void SkinsRepository::LoadRepoEntity() {
    const auto entity = GetStoredEntity<SkinsRepoEntity>();
    selectedSkinId_ = entity.selectedSkinId;
    skinStates_.clear();
    for (const SkinState& state : entity.skinStates)
        skinStates_.push_back(std::make_shared<SkinState>(state));
}

void SkinsRepository::InitSkinStatesMap() {
    skinStatesMap_ = {};
    // The map shares the list's objects: the map serves look-ups by id, the list is what gets
    // saved.
    for (const auto& state : skinStates_) skinStatesMap_.Set(state->id, state);
}

void SkinsRepository::InitSkinInfosMap() {
    skinInfosMap_ = {};
    for (auto& info : Engine::Resources::LoadAll<SkinInfo>(PATH_INFOS_FOLDER))
        skinInfosMap_.Set(info->id(), info);
}

// A stored selection of a skin that left the catalogue would fail every lookup of the worn skin.
void SkinsRepository::CheckSelectedSkin() {
    if (skinInfosMap_.Contains(selectedSkinId_)) return;
    Engine::Log::Error("Skins: the selected skin '" + Engine::Log::Escape(selectedSkinId_) +
                       "' is not in the catalogue; wearing '" + ID_SKIN_SELECTED_BY_DEFAULT + "' instead");
    selectedSkinId_ = ID_SKIN_SELECTED_BY_DEFAULT;
}

std::vector<std::shared_ptr<SkinInfo>> SkinsRepository::GetAllSkinsInfo() const {
    std::vector<std::shared_ptr<SkinInfo>> infos;
    infos.reserve(skinInfosMap_.size());
    for (const auto& [id, info] : skinInfosMap_) infos.push_back(info);
    return infos;
}

// The state must enter both containers: missing from the list it would not be saved, missing from
// the map a merge would add a second one for the same id.
std::shared_ptr<SkinState> SkinsRepository::CreateDeafultSkinState(const SkinInfo& skinInfo) {
    auto state = std::make_shared<SkinState>(skinInfo.id(), skinInfo.isUnlockedByDefault());
    skinStatesMap_.Set(state->id, state);
    skinStates_.push_back(state);
    return state;
}

RepoData SkinsRepository::GetRepoData() const {
    SkinsRepoEntity entity;
    entity.selectedSkinId = selectedSkinId_;
    // States are copied by value, including those whose skin is no longer in the catalogue, so
    // that ownership survives a save.
    for (const auto& state : skinStates_) entity.skinStates.push_back(*state);
    return RepoData(ID, entity, version());
}

RepoData SkinsRepository::MergeStoredRecord(const RepoData& stored, const RepoData& base) {
    SkinsRepoEntity theirs;
    try {
        theirs = stored.GetEntity<SkinsRepoEntity>();
    } catch (const std::exception&) {
        return GetRepoData();  // what is stored now does not read: this copy's record replaces it
    }
    for (const SkinState& state : theirs.skinStates) {
        // An unlock in either copy wins: locked here and unlocked in the stored record gives
        // unlocked, and so does the reverse. The flag is changed in place because the run-time
        // Skin holds the same object; a replacement would not reach it.
        if (std::shared_ptr<SkinState>* known = skinStatesMap_.Find(state.id)) {
            (*known)->isUnlocked = (*known)->isUnlocked || state.isUnlocked;
        } else {
            auto added = std::make_shared<SkinState>(state);
            skinStatesMap_.Set(added->id, added);
            skinStates_.push_back(std::move(added));
        }
    }
    std::string baseSelected = ID_SKIN_SELECTED_BY_DEFAULT;
    try {
        baseSelected = base.GetEntity<SkinsRepoEntity>().selectedSkinId;
    } catch (const std::exception&) {
        // This copy started from its default record.
    }
    const std::string selected =
        Orvex::Architecture::MergeChange(baseSelected, selectedSkinId_, theirs.selectedSkinId);
    // Looked up after the states are merged, so a skin unlocked only by the other copy can be
    // accepted. A choice that is not in the catalogue or is still locked leaves the current
    // selection.
    const std::shared_ptr<SkinState>* selectedState = skinStatesMap_.Find(selected);
    if (selected != selectedSkinId_ && skinInfosMap_.Contains(selected) && selectedState &&
        (*selectedState)->isUnlocked) {
        Engine::Log::Info("Skins: another copy of the game chose '" + Engine::Log::Escape(selected) +
                          "' since; it is the selected skin from now on");
        selectedSkinId_ = selected;
    }
    return GetRepoData();
}

RepoData SkinsRepository::GetRepoDataDefault() const {
    // Reads the catalogue from resources rather than skinInfosMap_, so the default record does not
    // depend on Initialize having run.
    const SkinsRepoEntity entity(ID_SKIN_SELECTED_BY_DEFAULT,
                                 Engine::Resources::LoadAll<SkinInfo>(PATH_INFOS_FOLDER));
    return RepoData(ID, entity, version());
}

}  // namespace Gravlo::Skins
