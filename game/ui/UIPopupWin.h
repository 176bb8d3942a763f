#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPopupStageResult.h"
#include "game/ui/UIWidgetSkinResults.h"

namespace Gravlo::UI {

// Shown after a won stage: the stage's number, its stars and how far the skin-collecting bar moved;
// the next-level button starts the next stage.
class UIPopupWin final : public UIPopupStageResult {
public:
    // Authored.
    Engine::Ref<Engine::UI::Button> buttonNextLevel;
    Engine::Ref<UIWidgetSkinResults> widgetSkinResults;
    std::shared_ptr<const Engine::AudioClip> sfxWin;

private:
    Engine::UI::Button* continueButton() const override { return buttonNextLevel.get(); }
    const std::shared_ptr<const Engine::AudioClip>& sfx() const override { return sfxWin; }
    void OnPreShowResults() override;
    int LevelShown(const Gameplay::StagesEntity& progress) const override;
    void ContinueGame(Gameplay::SceneController& sceneController) override;
};

}  // namespace Gravlo::UI
