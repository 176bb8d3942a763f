#include "content/LoadingScreenTemplate.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "framework/LoadingScreen.h"
#include "framework/LoadingScreenVisualDefault.h"

namespace Gravlo::Content {

void RegisterLoadingScreenTemplate() {
    Engine::Resources::RegisterTemplate(Orvex::Core::Loadging::LoadingScreen::kTemplatePath, [] {
        auto root = std::make_unique<Engine::Node>("[LOADING_SCREEN]");
        root->AddComponent<Orvex::Core::Loadging::LoadingScreenVisualDefault>();
        return root;
    });
}

}  // namespace Gravlo::Content
