/*
 * Makes the game's content known to the engine: the storage key texts are read first, then one
 * registration call per content area runs in turn. The same content folder goes to each call that
 * takes one, and the main scene is registered last.
 */
#include "content/Content.h"

#include "content/LoadingScreenTemplate.h"
#include "content/MainScene.h"
#include "content/chapters/ChapterContent.h"
#include "content/gameplay/GameplaySounds.h"
#include "content/gameplay/GameplayTemplates.h"
#include "content/services/AdCover.h"
#include "content/services/AdsSettings.h"
#include "content/skins/SkinContent.h"
#include "content/stages/StageCatalogue.h"
#include "content/ui/UITemplates.h"
#include "framework/storage/StorageKeyTexts.h"

namespace Gravlo::Content {

std::filesystem::path DefaultContentFolder() {
    return GRAVLO_CONTENT_DIR;
}

void RegisterAll(const std::filesystem::path& folder) {
    using Orvex::Architecture::StorageSystem::StorageKeyTexts;
    StorageKeyTexts::UseFile(folder / "data" / "storage.json");
    // Read now: without them no record loads or saves, so the game must not start at all.
    StorageKeyTexts::Current();
    RegisterLoadingScreenTemplate();
    RegisterGameplaySounds();
    RegisterGameplayTemplates();
    RegisterStages(folder);
    // Must follow RegisterStages, because the chapter runs are checked against the highest stage
    // index in the stage catalogue.
    RegisterChapters(folder);
    RegisterSkinContent(folder);
    RegisterUITemplates();
    RegisterAdsSettings(folder);
    RegisterAdCover();
    RegisterMainScene();
}

}  // namespace Gravlo::Content
