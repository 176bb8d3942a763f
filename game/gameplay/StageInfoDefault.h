#pragma once

#include "game/gameplay/StageInfo.h"

namespace Gravlo::Gameplay {

// The kind every catalogue stage is: its states are StageStateDefault records.
class StageInfoDefault final : public StageInfo {
public:
    explicit StageInfoDefault(Authored authored) : StageInfo(std::move(authored)) {}

    std::unique_ptr<StageState> CreateState(const std::string& stateJson) const override;
    std::unique_ptr<StageState> CreateStateDefault() const override;
};

}  // namespace Gravlo::Gameplay
