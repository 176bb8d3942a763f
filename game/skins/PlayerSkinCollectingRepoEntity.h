#pragma once

#include <string>
#include <tuple>

#include "engine/JsonField.h"
#include "framework/storage/IRepoEntity.h"

namespace Gravlo::Skins {

// The persisted collecting progress: the target skin and the bar's fill.
class PlayerSkinCollectingRepoEntity final : public Orvex::Architecture::StorageSystem::IRepoEntity {
public:
    std::string collectingSkinId;
    // 0 is an empty bar; a win that reaches 1 leaves only the rest here once a new target is
    // drawn.
    float progressNormalized = 0;

    PlayerSkinCollectingRepoEntity() = default;
    explicit PlayerSkinCollectingRepoEntity(std::string collectingSkinIdDefault)
        : collectingSkinId(std::move(collectingSkinIdDefault)) {}

    std::string ToJson() const override;

    static auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("collectingSkinId", &PlayerSkinCollectingRepoEntity::collectingSkinId),
            // A bar beyond full would hand out a skin at every win, one below empty never again.
            Engine::JsonField("progressNormalized", &PlayerSkinCollectingRepoEntity::progressNormalized, 0.0f,
                              1.0f));
    }
};

}  // namespace Gravlo::Skins
