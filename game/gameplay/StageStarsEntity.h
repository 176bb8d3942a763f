#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "framework/storage/IRepoEntity.h"

namespace Gravlo::Gameplay {

// The stored bests of the catalogue's stages, keyed by stage id: for every stage won, its most stars
// and its quickest win; for every stage tried, the deepest the ball got.
struct StageStarsEntity final : Orvex::Architecture::StorageSystem::IRepoEntity {
    // The result popups' row of stars: what a stage can be worth.
    static constexpr std::int32_t kMostStars = 3;
    // A win takes at least one physics step; the upper bound is far beyond any attempt (11 days) and
    // keeps a stored time a plain, finite number of seconds.
    static constexpr float kQuickestSeconds = 0.001f;
    static constexpr float kSlowestSeconds = 1'000'000.0f;

    struct Best {
        std::string id;
        std::int32_t stars = 0;
        float time = kSlowestSeconds;  // game seconds from the attempt's start to the win

        static auto JsonFields() {
            return std::make_tuple(Engine::JsonField("id", &Best::id),
                                   Engine::JsonField("stars", &Best::stars, 0, kMostStars),
                                   Engine::JsonField("time", &Best::time, kQuickestSeconds, kSlowestSeconds));
        }
    };

    struct Depth {
        std::string id;
        float depth = 0;  // 0 at the start point, 1 at the end trigger

        static auto JsonFields() {
            return std::make_tuple(Engine::JsonField("id", &Depth::id),
                                   Engine::JsonField("depth", &Depth::depth, 0.0f, 1.0f));
        }
    };

    std::vector<Best> stages;  // won stages, in the order they were first won
    std::vector<Depth> depths;

    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("stages", &StageStarsEntity::stages),
                               Engine::JsonField("depths", &StageStarsEntity::depths));
    }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

}  // namespace Gravlo::Gameplay
