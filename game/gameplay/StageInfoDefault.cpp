/*
 * Makes a new StageStateDefault on each call, either from JSON text or from this stage info
 * itself; the caller owns the result.
 */
#include "game/gameplay/StageInfoDefault.h"

#include "game/gameplay/StageStateDefault.h"

namespace Gravlo::Gameplay {

std::unique_ptr<StageState> StageInfoDefault::CreateState(const std::string& stateJson) const {
    return std::make_unique<StageStateDefault>(stateJson);
}

std::unique_ptr<StageState> StageInfoDefault::CreateStateDefault() const {
    return std::make_unique<StageStateDefault>(*this);
}

}  // namespace Gravlo::Gameplay
