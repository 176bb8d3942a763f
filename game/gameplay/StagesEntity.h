#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/Json.h"
#include "framework/storage/IRepoEntity.h"

namespace Gravlo::Gameplay {

// The stored stage progress: the catalogue stage to play next and the number of stages won.
struct StagesEntity final : Orvex::Architecture::StorageSystem::IRepoEntity {
    // Declared for per-stage states; nothing fills it and it is never stored.
    std::map<std::string, std::string> mapOfStates;
    std::int32_t currentStageIndex = 1;
    // Wins over every pass through the catalogue; the level shown to the player is this + 1.
    std::int32_t fakeStageIndex = 0;

    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("mapOfStates", &StagesEntity::mapOfStates),
                               Engine::JsonField("currentStageIndex", &StagesEntity::currentStageIndex),
                               Engine::JsonField("fakeStageIndex", &StagesEntity::fakeStageIndex));
    }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

}  // namespace Gravlo::Gameplay
