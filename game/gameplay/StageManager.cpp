/*
 * Turns the saved stage index into a template. SavedStageIndex reads it from the repository that
 * Initialize fetches, and TemplateOfStage looks for the matching entry in stagesMap. Awake must
 * run before instance() is used, and Initialize before either stage getter, or SavedStageIndex
 * throws.
 */
#include "game/gameplay/StageManager.h"

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "framework/Game.h"
#include "game/gameplay/StageRepository.h"

namespace Gravlo::Gameplay {

void StageManager::Awake() {
    if (stagesMap.size() < 2)
        throw std::logic_error("StageManager: the stage catalogue needs at least two stages, it has " +
                               std::to_string(stagesMap.size()));
    stageObjectCurrent_ = stagesMap[0]->stageObject();
    stageObjectNext_ = stagesMap[1]->stageObject();
    // Set after the size check, so a catalogue that fails it does not become the instance.
    instance_ = this;
}

void StageManager::Initialize() {
    _stageRepository = Orvex::Architecture::Game::GetRepository<StageRepository>();
}

int StageManager::SavedStageIndex() {
    if (!_stageRepository || !_stageRepository->repoEntity())
        throw std::logic_error("StageManager: the stage progress is not loaded yet");
    return _stageRepository->repoEntity()->currentStageIndex;
}

std::shared_ptr<Engine::Template> StageManager::GetCurrentStage() const {
    return TemplateOfStage(SavedStageIndex());
}

std::shared_ptr<Engine::Template> StageManager::GetNextStage() const {
    // SaveStage has already advanced the saved index, so nothing is added here. Numbering starts
    // at 1: with 10 stages, 10 is kept and 11 becomes 1.
    int stageIndex = SavedStageIndex();
    if (stageIndex > static_cast<int>(stagesMap.size())) stageIndex = FIRST_LEVEL_INDEX;
    return TemplateOfStage(stageIndex);
}

std::shared_ptr<Engine::Template> StageManager::TemplateOfStage(int stageIndex) const {
    if (const StageInfo* info = GetStageByIndexFromMap(stageIndex)) return info->stageObject();
    Engine::Log::Error("StageManager: no catalogue stage has index " + std::to_string(stageIndex) +
                       "; playing the first stage of the catalogue");
    // Relies on Awake's check that the catalogue is not empty.
    return stagesMap.front()->stageObject();
}

const StageInfo* StageManager::GetStageByIndexFromMap(int stageIndex) const {
    for (const std::shared_ptr<StageInfo>& info : stagesMap)
        if (info->stageIndex() == stageIndex) return info.get();
    return nullptr;
}

void StageManager::ResetStatics() {
    instance_ = nullptr;
    _stageRepository = nullptr;
}

}  // namespace Gravlo::Gameplay
