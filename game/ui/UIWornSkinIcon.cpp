/*
 * Compares the selected skin with the one last shown on every update, and touches the sprite only
 * when they differ.
 */
#include "game/ui/UIWornSkinIcon.h"

#include "framework/Game.h"
#include "game/skins/SkinsInteractor.h"

namespace Gravlo::UI {

void UIWornSkinIcon::Start() {
    skins_ = Orvex::Architecture::Game::GetInteractor<Skins::SkinsInteractor>();
}

void UIWornSkinIcon::Update() {
    const Skins::Skin* worn = skins_ ? skins_->selectedSkin() : nullptr;
    if (!worn || worn == shown_ || !icon) return;
    if (const auto& picture = worn->info().skinIcon()) {
        icon->sprite = *picture;
        // Set only along with a picture, so a skin without one is tried again next frame.
        shown_ = worn;
    }
}

}  // namespace Gravlo::UI
