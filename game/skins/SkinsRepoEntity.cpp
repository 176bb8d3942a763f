/*
 * Builds the default ownership record from a list of skins, one state each in the given order with
 * its default lock flag, and turns a record into JSON.
 */
#include "game/skins/SkinsRepoEntity.h"

#include "engine/Json.h"

namespace Gravlo::Skins {

SkinsRepoEntity::SkinsRepoEntity(std::string selectedSkinByDefaultId,
                                 const std::vector<std::shared_ptr<SkinInfo>>& skinInfos)
    : selectedSkinId(std::move(selectedSkinByDefaultId)) {
    skinStates.reserve(skinInfos.size());
    for (const auto& info : skinInfos) skinStates.emplace_back(info->id(), info->isUnlockedByDefault());
}

std::string SkinsRepoEntity::ToJson() const {
    return Engine::ToJson(*this);
}

}  // namespace Gravlo::Skins
