#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/JsonField.h"
#include "framework/storage/IRepoEntity.h"
#include "game/skins/SkinInfo.h"
#include "game/skins/SkinState.h"

namespace Gravlo::Skins {

// The persisted ownership record: the worn skin and one state per skin, in order of addition.
class SkinsRepoEntity final : public Orvex::Architecture::StorageSystem::IRepoEntity {
public:
    std::string selectedSkinId;
    std::vector<SkinState> skinStates;

    SkinsRepoEntity() = default;
    SkinsRepoEntity(std::string selectedSkinByDefaultId,
                    const std::vector<std::shared_ptr<SkinInfo>>& skinInfos);

    std::string ToJson() const override;

    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("selectedSkinId", &SkinsRepoEntity::selectedSkinId),
                               Engine::JsonField("skinStates", &SkinsRepoEntity::skinStates));
    }
};

}  // namespace Gravlo::Skins
