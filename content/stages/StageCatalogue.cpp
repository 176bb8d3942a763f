/*
 * Registers the stage files as resources, loads them back in play order and puts the stage manager
 * into a scene. Register makes one StageInfoDefault per file and shares it between the data asset
 * and the stage template. RegisterStages has to run before AddStageManager, which loads the
 * catalogue at once and stores the resulting list in the manager.
 */
#include "content/stages/StageCatalogue.h"

#include <algorithm>

#include "content/stages/StageFileReader.h"
#include "content/stages/StageTemplate.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/StageInfoDefault.h"
#include "game/gameplay/StageManager.h"

namespace Gravlo::Content {

namespace {

using Gameplay::StageInfo;

StageInfo::StageDifficulty DifficultyOf(const std::string& label) {
    if (label == "hard") return StageInfo::StageDifficulty::hard;
    if (label == "normal") return StageInfo::StageDifficulty::normal;
    // Any other word, an empty one included, counts as easy.
    return StageInfo::StageDifficulty::easy;
}

}  // namespace

const char* DifficultyLabel(StageInfo::StageDifficulty difficulty) {
    switch (difficulty) {
        case StageInfo::StageDifficulty::easy:
            return "easy";
        case StageInfo::StageDifficulty::normal:
            return "normal";
        case StageInfo::StageDifficulty::hard:
            return "hard";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

namespace {

std::string InfoPath(const std::string& id) {
    return std::string(StageCatalogue::kInfoFolder) + "/" + id;
}
std::string TemplatePath(const std::string& id) {
    return std::string(StageCatalogue::kTemplateFolder) + "/" + id;
}

void Register(const StageFile& stage) {
    auto info = std::make_shared<Gameplay::StageInfoDefault>(StageInfo::Authored{
        stage.id, stage.name, stage.description, stage.isSecretStage, stage.isStageLocked, stage.index,
        DifficultyOf(stage.difficulty), stage.reward, TemplatePath(stage.id)});
    // The template holds the asset, the asset only the template's path: no ownership cycle.
    Engine::Resources::Register(InfoPath(stage.id), [info] { return info; });
    // The lambda keeps its own copy of the stage file, as the vector read in RegisterStages is
    // gone once that function returns.
    Engine::Resources::RegisterTemplate(TemplatePath(stage.id),
                                        [stage, info] { return BuildStageTemplate(stage, info); });
}

}  // namespace

void RegisterStages(const std::filesystem::path& contentFolder) {
    const std::vector<StageFile> stages = ReadStageCatalogue(contentFolder / "data" / "stages");
    for (const StageFile& stage : stages) Register(stage);
}

std::vector<std::shared_ptr<StageInfo>> LoadStageCatalogue() {
    auto stages = Engine::Resources::LoadAll<StageInfo>(StageCatalogue::kInfoFolder);
    // The stages are ordered by their index, whatever order LoadAll gives. The sort is stable, so
    // stages with equal indices keep their order from LoadAll.
    std::stable_sort(stages.begin(), stages.end(),
                     [](const auto& a, const auto& b) { return a->stageIndex() < b->stageIndex(); });
    return stages;
}

void AddStageManager(Engine::Scene& scene) {
    auto root = std::make_unique<Engine::Node>("[STAGE MANAGER]");
    auto& manager = root->AddComponent<Gameplay::StageManager>();
    manager.stagesMap = LoadStageCatalogue();
    manager.container = &root->AddChild("Container");
    // The ball's collider is copied from the ball, so it must be set there by now; AddBall does
    // this before the ball joins the scene. Without a ball, neither field is assigned.
    if (auto* ball = scene.FindFirst<Gameplay::BallObject>()) {
        manager.ball = ball;
        manager.ballCollider = ball->ballCollider;
    }
    scene.AddRoot(std::move(root));
}

}  // namespace Gravlo::Content
