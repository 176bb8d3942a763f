#pragma once

#include "game/gameplay/StageState.h"

namespace Gravlo::Gameplay {

class StageInfoDefault;

// The state kind of catalogue stages: it reads itself from JSON.
class StageStateDefault final : public StageState {
public:
    StageStateDefault() = default;
    explicit StageStateDefault(const std::string& stateJson);
    explicit StageStateDefault(const StageInfoDefault& info);

    void SetState(const std::string& stateJson) override;
};

}  // namespace Gravlo::Gameplay
