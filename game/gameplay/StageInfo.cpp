/*
 * Takes over the authored values of a stage and gives access to its template, holding only the
 * template's path until it is asked for.
 */
#include "game/gameplay/StageInfo.h"

#include "engine/Resources.h"
#include "game/gameplay/StageState.h"

namespace Gravlo::Gameplay {

// Authored comes in by value, so its strings can be moved into the members without another copy.
StageInfo::StageInfo(Authored authored)
    : m_id(std::move(authored.id)),
      m_name(std::move(authored.name)),
      m_descr(std::move(authored.descr)),
      m_isSecretStage(authored.isSecretStage),
      m_isStageLocked(authored.isStageLocked),
      m_stageIndex(authored.stageIndex),
      m_stageDifficulty(authored.stageDifficulty),
      m_reward(std::move(authored.reward)),
      _stageObject(std::move(authored.stageObject)) {}

std::shared_ptr<Engine::Template> StageInfo::stageObject() const {
    // No pointer is kept here, so each call goes through Resources::Load again.
    return Engine::Resources::Load<Engine::Template>(_stageObject);
}

std::unique_ptr<StageState> StageInfo::CreateState(const std::string& stateJson) const {
    return std::make_unique<StageState>(stateJson);
}

}  // namespace Gravlo::Gameplay
