/*
 * Makes the loading-screen visual on demand and passes its events on through static ones, so
 * outside subscribers never deal with the visual itself.
 */
#include "framework/LoadingScreen.h"

#include <stdexcept>

#include "engine/Resources.h"
#include "framework/LoadingScreenVisualDefault.h"

namespace Orvex::Core::Loadging {

void LoadingScreen::CreateVisual() {
    LoadingScreenVisualBase& visual =
        Engine::Resources::InstantiateAs<LoadingScreenVisualDefault>(kTemplatePath);
    Engine::Resources::UnloadUnusedAssets();
    visual_ = &visual;
    // The relays attach to each new visual's own events, so subscribers of the static events stay
    // connected when the visual is replaced.
    visual.OnShownEvent.Subscribe(&LoadingScreen::RelayShown);
    visual.OnHideStartEvent.Subscribe(&LoadingScreen::RelayHideStart);
    visual.OnHiddenCompletelyEvent.Subscribe(&LoadingScreen::RelayHiddenCompletely);
}

void LoadingScreen::Show() {
    if (!visual_) CreateVisual();
    visual_->Show();
}

void LoadingScreen::Hide() {
    if (!visual_) throw std::logic_error("You cant hide loading screen before creating");
    visual_->Hide();
}

}  // namespace Orvex::Core::Loadging
