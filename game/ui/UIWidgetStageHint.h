#pragma once

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIWidgetStageNotice.h"

namespace Gravlo::UI {

// The stage's description on the gameplay screen, from the moment a new stage is built until the
// player's first touch plays it (stage 1 tells how to play); it fades out rather than vanishing under
// the finger. Where a chapter's card goes first in its place, it waits for the card to go.
class UIWidgetStageHint final : public UIWidgetStageNotice {
public:
    static constexpr float kFadeSeconds = 0.35f;

    UIWidgetStageHint() : UIWidgetStageNotice({kUntilPlayed, kFadeSeconds, kFadeSeconds}) {}

    // Authored: the label and the width lines wrap at.
    Engine::Ref<Engine::UI::Text> textHint;
    float wrapWidth = 800;

private:
    bool Prepare(const Gameplay::StageObject* stage) override;
};

}  // namespace Gravlo::UI
