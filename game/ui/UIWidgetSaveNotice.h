#pragma once

#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::UI {

// A calm line on the gameplay screen while what is played cannot be saved (a full disk, a read-only
// folder, another copy holding the save): the game plays on and stores everything once it can, and
// the player knows not to count on it meanwhile. It fades in and out rather than flashing.
class UIWidgetSaveNotice final : public Orvex::UI::UIWidget {
public:
    static constexpr const char* TEXT = "Progress can't be saved right now";
    static constexpr float kFadeSeconds = 0.4f;

    // Authored: the label, and the group that fades it with its backing.
    Engine::Ref<Engine::UI::Text> textNotice;
    Engine::Ref<Engine::UI::CanvasGroup> group;

    bool isShowing() const { return showing_; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;
    void OnSavingChanged(bool saving);

    bool showing_ = false;
};

}  // namespace Gravlo::UI
