/*
 * Finds a chapter by stage index, either directly or for the stage standing in the active scene.
 */
#include "game/gameplay/ChapterBook.h"

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::Gameplay {

const Chapter* ChapterBook::ForStage(int stageIndex) const {
    // The first match in book order wins. The pointer leads into chapters_, so it is good only
    // while the book lives.
    for (const Chapter& chapter : chapters_)
        if (chapter.Holds(stageIndex)) return &chapter;
    return nullptr;
}

std::shared_ptr<const ChapterBook> ChapterBook::Registered() {
    if (!Engine::Resources::Exists(PATH)) return nullptr;
    return Engine::Resources::Load<ChapterBook>(PATH);
}

const Chapter* ChapterBook::OfSceneStage(const ChapterBook& book, Engine::Ref<const StageObject>& seen) {
    // When the search finds nothing, `seen` stays empty and the next call searches again.
    if (!seen || !seen->node().activeInHierarchy()) seen = Engine::Scene::Active().FindFirst<StageObject>();
    const StageObject* stage = seen.get();
    if (!stage || !stage->info()) return nullptr;
    return book.ForStage(stage->info()->stageIndex());
}

}  // namespace Gravlo::Gameplay
