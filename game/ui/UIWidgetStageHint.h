#pragma once

#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Gameplay {
class InputController;
class StageInteractor;
class StageObject;
}  // namespace Gravlo::Gameplay

namespace Gravlo::UI {

// The stage's description on the gameplay screen, from the moment a new stage is built until the
// player's first touch plays it (stage 1 tells how to play). A restart after a loss does not bring it
// back. It fades out rather than vanishing under the finger.
class UIWidgetStageHint final : public Orvex::UI::UIWidget {
public:
    static constexpr float kFadeSeconds = 0.35f;

    // Authored: the label, the group that fades it with its backing, and the width lines wrap at.
    Engine::Ref<Engine::UI::Text> textHint;
    Engine::Ref<Engine::UI::CanvasGroup> group;
    float wrapWidth = 800;

    // Whether the hint is up (fading out counts as gone).
    bool isShowing() const { return showing_; }

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;
    void OnStageCreated(Gameplay::StageObject& stage);
    void OnPlayed();
    void ShowFor(Gameplay::StageObject* stage);

    Gameplay::StageInteractor* stages_ = nullptr;
    Engine::Ref<Gameplay::InputController> input_;
    Engine::Ref<Gameplay::StageObject> shownFor_;  // the stage whose hint was last shown
    bool showing_ = false;
};

}  // namespace Gravlo::UI
