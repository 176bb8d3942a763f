/*
 * Holds the collecting target with its bar and draws new targets by weight from the pairs of the
 * config asset. The config supplies the candidates, and SkinsInteractor tells which of them are
 * still locked. The draws dereference config_ unchecked and Initialize does not load it, so the
 * default record has to be built before any draw. A merge with a stored record either takes over
 * target and progress together or leaves both alone.
 */
#include "game/skins/PlayerSkinCollectingRepository.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/RandomizerWeight.h"
#include "engine/Resources.h"
#include "framework/RecordMerge.h"
#include "game/skins/SkinsInteractor.h"

namespace Gravlo::Skins {

using App::Utils::ObjectWithWeight;
using App::Utils::RandomizerWeight;
using Orvex::Architecture::StorageSystem::RepoData;

void PlayerSkinCollectingRepository::Initialize() {
    skinsInteractor_ = GetInteractor<SkinsInteractor>();
    repoEntity_ = GetStoredEntity<PlayerSkinCollectingRepoEntity>();
}

void PlayerSkinCollectingRepository::LoadConfig() const {
    config_ = Engine::Resources::Load<PlayerSkinCollectingConfig>(PATH_SKIN_COLLECT_CONFIG);
}

std::shared_ptr<SkinInfo> PlayerSkinCollectingRepository::TryGetRandomLockedSkinInfo() const {
    std::vector<ObjectWithWeight> candidates;
    // The config builds this vector anew on each call, so moving objects out of it leaves the
    // asset's pairs intact.
    for (ObjectWithWeight& object : config_->GetObjectsWithWeight()) {
        const auto info = object.GetObject<SkinInfo>();
        const Skin& skin = skinsInteractor_->GetSkin(info->id());
        // With two locked skins, one being the target, only the other can be drawn; once the
        // target is the last locked skin, the result is null and the caller keeps it.
        if (!skin.state().isUnlocked && skin.state().id != repoEntity_.collectingSkinId)
            candidates.push_back(std::move(object));
    }
    if (candidates.empty()) return nullptr;
    return RandomizerWeight(std::move(candidates)).GetRandom<SkinInfo>();
}

// Needs no lock states, so it also works while skinsInteractor_ is still null.
std::shared_ptr<SkinInfo> PlayerSkinCollectingRepository::GetRandomLockedSkinInfoDefault() const {
    return RandomizerWeight(config_->GetObjectsWithWeight()).GetRandom<SkinInfo>();
}

RepoData PlayerSkinCollectingRepository::GetRepoData() const {
    return RepoData(ID, repoEntity_, version());
}

RepoData PlayerSkinCollectingRepository::MergeStoredRecord(const RepoData& stored, const RepoData& base) {
    const auto pairOf = [](const PlayerSkinCollectingRepoEntity& entity) {
        return std::make_pair(entity.collectingSkinId, entity.progressNormalized);
    };
    try {
        const auto theirs = stored.GetEntity<PlayerSkinCollectingRepoEntity>();
        std::pair<std::string, float> started;
        try {
            started = pairOf(base.GetEntity<PlayerSkinCollectingRepoEntity>());
        } catch (const std::exception&) {
            started = pairOf(PlayerSkinCollectingRepoEntity{});
        }
        // Merged as one value, so a bar of 0.7 filled for one skin is not attached to another
        // copy's target.
        const auto merged = Orvex::Architecture::MergeChange(started, pairOf(repoEntity_), pairOf(theirs));
        // A target this copy's catalogue does not hold would fail every look-up of it.
        const auto skins = skinsInteractor_ ? skinsInteractor_->GetSkinsList() : std::vector<Skin*>{};
        const bool known = std::any_of(skins.begin(), skins.end(),
                                       [&](const Skin* skin) { return skin->info().id() == merged.first; });
        // Before Initialize the list is empty, so no target counts as known and this copy's record
        // stands.
        if (!known) return GetRepoData();
        repoEntity_.collectingSkinId = merged.first;
        repoEntity_.progressNormalized = merged.second;
    } catch (const std::exception&) {
        // What is stored now does not read: this copy's record replaces it.
    }
    return GetRepoData();
}

RepoData PlayerSkinCollectingRepository::GetRepoDataDefault() const {
    if (!config_) LoadConfig();
    const auto drawn = GetRandomLockedSkinInfoDefault();
    const PlayerSkinCollectingRepoEntity entity(drawn ? drawn->id() : std::string());
    return RepoData(ID, entity, version());
}

}  // namespace Gravlo::Skins
