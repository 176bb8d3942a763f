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
    // The most either index may hold when read back: far beyond any catalogue or any player's wins, and
    // far enough below the 32-bit limit that the win adding one to fakeStageIndex can never overflow.
    static constexpr std::int32_t kMaxStoredIndex = 1'000'000'000;

    // Declared for per-stage states; nothing fills it and it is never stored.
    std::map<std::string, std::string> mapOfStates;
    std::int32_t currentStageIndex = 1;
    // Wins over every pass through the catalogue; the level shown to the player is this + 1.
    std::int32_t fakeStageIndex = 0;

    static auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("mapOfStates", &StagesEntity::mapOfStates),
            // Catalogue indices start at 1; one the catalogue lacks plays its first stage.
            Engine::JsonField("currentStageIndex", &StagesEntity::currentStageIndex, 1, kMaxStoredIndex),
            Engine::JsonField("fakeStageIndex", &StagesEntity::fakeStageIndex, 0, kMaxStoredIndex));
    }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

}  // namespace Gravlo::Gameplay
