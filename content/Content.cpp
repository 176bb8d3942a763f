#include "content/Content.h"

#include "content/LoadingScreenTemplate.h"
#include "content/MainScene.h"

namespace Gravlo::Content {

std::filesystem::path DefaultContentFolder() { return GRAVLO_CONTENT_DIR; }

void RegisterAll(const std::filesystem::path& /*folder*/) {
    RegisterLoadingScreenTemplate();
    RegisterMainScene();
}

}  // namespace Gravlo::Content
