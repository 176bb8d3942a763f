#pragma once

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Gameplay {
class StarsInteractor;
}

namespace Gravlo::UI {

// The HUD's star counter, "{0} x"; follows the stars interactor while shown.
class UIWidgetStarsCollected final : public Orvex::UI::UIWidget {
public:
    // Authored.
    Engine::Ref<Engine::UI::Text> textStarsCount;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarCountChanged();
    void Refresh();

    Gameplay::StarsInteractor* starsInteractor = nullptr;
};

}  // namespace Gravlo::UI
