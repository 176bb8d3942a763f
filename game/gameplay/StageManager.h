#pragma once

#include <memory>
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ResetHook.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "game/gameplay/StageInfo.h"

namespace Gravlo::Gameplay {

class BallObject;
class StageRepository;

// The main scene's stage catalogue and the place live stages go: it answers which stage template
// is to be played from the saved progress.
class StageManager final : public Engine::Component {
public:
    static constexpr int FIRST_LEVEL_INDEX = 1;

    // In authored order; the first entry is stage 1.
    std::vector<std::shared_ptr<StageInfo>> stagesMap;
    Engine::Ref<Engine::Node> container;  // parent of every live stage object
    Engine::Ref<BallObject> ball;
    Engine::Ref<Engine::Collider> ballCollider;

    static StageManager* instance() { return instance_.get(); }
    const std::shared_ptr<Engine::Template>& stageObjectCurrent() const { return stageObjectCurrent_; }
    const std::shared_ptr<Engine::Template>& stageObjectNext() const { return stageObjectNext_; }

    // Reads the catalogue's first two templates and becomes the instance.
    void Awake() override;

    static void Initialize();
    // The template of the saved stage; a saved index that names no catalogue stage (the catalogue
    // shrank since the save) gives the first catalogue stage.
    std::shared_ptr<Engine::Template> GetCurrentStage() const;
    // As GetCurrentStage, with an index past the catalogue's end read as FIRST_LEVEL_INDEX.
    std::shared_ptr<Engine::Template> GetNextStage() const;
    const std::vector<std::shared_ptr<StageInfo>>& GetStagesInfoMap() const { return stagesMap; }

private:
    const StageInfo* GetStageByIndexFromMap(int stageIndex) const;
    std::shared_ptr<Engine::Template> TemplateOfStage(int stageIndex) const;
    static int SavedStageIndex();
    static void ResetStatics();

    std::shared_ptr<Engine::Template> stageObjectCurrent_;
    std::shared_ptr<Engine::Template> stageObjectNext_;

    static inline Engine::Ref<StageManager> instance_;
    static inline StageRepository* _stageRepository = nullptr;
    static inline const Engine::ResetHook resetHook_{&StageManager::ResetStatics};
};

}  // namespace Gravlo::Gameplay
