#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/StageInfo.h"

namespace Engine {
class Scene;
}

namespace Gravlo::Content {

// Resource folders of the stage data assets ("Stages/<id>") and stage templates ("StageObjects/<id>").
namespace StageCatalogue {
constexpr const char* kInfoFolder = "Stages";
constexpr const char* kTemplateFolder = "StageObjects";
}  // namespace StageCatalogue

// Reads every stage file of <contentFolder>/data/stages and registers each stage's data asset and
// template. The whole catalogue is checked before anything is registered, so a bad file (a
// StageContentError naming the file and field) leaves the resources as they were.
void RegisterStages(const std::filesystem::path& contentFolder);

// The stage file's word for a difficulty: "easy", "normal" or "hard".
const char* DifficultyLabel(Gameplay::StageInfo::StageDifficulty difficulty);

// The registered stages, in catalogue order.
std::vector<std::shared_ptr<Gameplay::StageInfo>> LoadStageCatalogue();

// The main scene's stage manager: the catalogue, a container for live stages, and the scene's ball.
void AddStageManager(Engine::Scene& scene);

}  // namespace Gravlo::Content
