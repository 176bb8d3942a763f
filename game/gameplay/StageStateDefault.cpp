/*
 * Fills a stage state from JSON text or from a stage's info; the JSON constructor goes through
 * SetState, so there is one parsing path.
 */
#include "game/gameplay/StageStateDefault.h"

#include "engine/Json.h"
#include "game/gameplay/StageInfoDefault.h"

namespace Gravlo::Gameplay {

StageStateDefault::StageStateDefault(const std::string& stateJson) {
    SetState(stateJson);
}

StageStateDefault::StageStateDefault(const StageInfoDefault& info) : StageState(info) {}

void StageStateDefault::SetState(const std::string& stateJson) {
    const StageStateDefault read = Engine::FromJson<StageStateDefault>(stateJson);
    // This class adds no fields of its own, so assigning the base part carries over all that was
    // read.
    StageState::operator=(read);
}

}  // namespace Gravlo::Gameplay
