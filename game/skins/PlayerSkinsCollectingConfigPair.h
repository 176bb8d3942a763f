#pragma once

#include <cstdint>
#include <memory>

#include "app/ObjectWithWeight.h"
#include "game/skins/SkinInfo.h"

namespace Gravlo::Skins {

// A skin that can become the collecting target, with its chance weight.
struct PlayerSkinsCollectingConfigPair {
    std::shared_ptr<SkinInfo> skinInfo;
    std::int32_t chanceWeight = 0;

    App::Utils::ObjectWithWeight GetObjectWithWeight() const { return {skinInfo, chanceWeight}; }
};

}  // namespace Gravlo::Skins
