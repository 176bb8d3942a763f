/*
 * Keeps the saved target and fill, and draws the next target by the configured weights. The
 * default record has to come first: it loads the config, which the other draws and config() use
 * without a check. TryGetRandomLockedSkinInfo() also needs Initialize(), which supplies the lock
 * states and the stored target.
 */
#include "game/skins/PlayerSkinCollectingRepository.h"

#include "app/RandomizerWeight.h"
#include "engine/Resources.h"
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
    // The config builds this list anew, so moving objects out of it leaves the configured pairs as
    // they were.
    for (ObjectWithWeight& object : config_->GetObjectsWithWeight()) {
        const auto info = object.GetObject<SkinInfo>();
        const Skin& skin = skinsInteractor_->GetSkin(info->id());
        // The current target is left out even while locked, so a redraw changes it and a skin just
        // collected is not picked again.
        if (!skin.state().isUnlocked && skin.state().id != repoEntity_.collectingSkinId)
            candidates.push_back(std::move(object));
    }
    if (candidates.empty()) return nullptr;
    return RandomizerWeight(std::move(candidates)).GetRandom<SkinInfo>();
}

std::shared_ptr<SkinInfo> PlayerSkinCollectingRepository::GetRandomLockedSkinInfoDefault() const {
    return RandomizerWeight(config_->GetObjectsWithWeight()).GetRandom<SkinInfo>();
}

RepoData PlayerSkinCollectingRepository::GetRepoData() const {
    return RepoData(ID, repoEntity_, version());
}

RepoData PlayerSkinCollectingRepository::GetRepoDataDefault() const {
    if (!config_) LoadConfig();
    // This draw uses the config alone, so it works before skinsInteractor_ is set; a null result
    // gives a record with an empty target id.
    const auto drawn = GetRandomLockedSkinInfoDefault();
    const PlayerSkinCollectingRepoEntity entity(drawn ? drawn->id() : std::string());
    return RepoData(ID, entity, version());
}

}  // namespace Gravlo::Skins
