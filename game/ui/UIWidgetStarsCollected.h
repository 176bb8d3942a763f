#pragma once

#include "engine/Animator.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Gameplay {
class StarsInteractor;
}

namespace Gravlo::UI {

// The HUD's star counter, "{0} x"; follows the stars interactor while shown, and pops (its animator's
// state "Pop", when it has one) each time a star is added.
class UIWidgetStarsCollected final : public Orvex::UI::UIWidget {
public:
    static constexpr const char* POP_STATE = "Pop";

    // Authored.
    Engine::Ref<Engine::UI::Text> textStarsCount;
    Engine::Ref<Engine::Animator> popAnimator;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarCountChanged();
    void Refresh();

    Gameplay::StarsInteractor* starsInteractor = nullptr;
    int shownCount_ = 0;
};

}  // namespace Gravlo::UI
