#pragma once

#include <vector>

#include "app/ObjectWithWeight.h"
#include "engine/Asset.h"
#include "game/skins/PlayerSkinsCollectingConfigPair.h"

namespace Gravlo::Skins {

// Tuning of the collecting progress, a data asset at "Config/PlayerSkinsCollectingConfig". What a win
// adds, progressForLevel + progressForOneStar per star, is at most a full bar (1): the carry past a
// full bar is not clamped, so more would grow the stored progress at every win. The content files are
// held to that when they register (docs/skins.md).
class PlayerSkinCollectingConfig : public Engine::Asset {
public:
    PlayerSkinCollectingConfig() = default;
    PlayerSkinCollectingConfig(float progressForLevel, float progressForOneStar,
                               std::vector<PlayerSkinsCollectingConfigPair> pairs)
        : m_progressForLevel(progressForLevel),
          m_progressForOneStar(progressForOneStar),
          pairs(std::move(pairs)) {}

    float progressForLevel() const { return m_progressForLevel; }
    float progressForOneStar() const { return m_progressForOneStar; }

    // One weighted object per pair, in pair order.
    std::vector<App::Utils::ObjectWithWeight> GetObjectsWithWeight() const {
        std::vector<App::Utils::ObjectWithWeight> objects;
        objects.reserve(pairs.size());
        for (const auto& pair : pairs) objects.push_back(pair.GetObjectWithWeight());
        return objects;
    }

private:
    // With these defaults a win with two collected stars adds 0.1 + 2 * 0.08 = 0.26, so the fourth
    // such win takes an empty bar past 1.
    float m_progressForLevel = 0.1f;
    float m_progressForOneStar = 0.08f;

public:
    std::vector<PlayerSkinsCollectingConfigPair> pairs;
};

}  // namespace Gravlo::Skins
