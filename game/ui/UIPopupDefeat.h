#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPopupStageResult.h"

namespace Gravlo::UI {

// Shown after a lost stage: the stage's number and stars; the restart button plays it again.
class UIPopupDefeat final : public UIPopupStageResult {
public:
    // Authored.
    Engine::Ref<Engine::UI::Button> buttonRestart;
    std::shared_ptr<const Engine::AudioClip> sfxDefeat;

private:
    Engine::UI::Button* continueButton() const override { return buttonRestart.get(); }
    const std::shared_ptr<const Engine::AudioClip>& sfx() const override { return sfxDefeat; }
    int LevelShown(const Gameplay::StagesEntity& progress) const override;
    void ContinueGame(Gameplay::SceneController& sceneController) override;
};

}  // namespace Gravlo::UI
