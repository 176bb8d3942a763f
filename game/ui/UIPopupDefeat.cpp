/*
 * Fills in the result popup for a lost stage: the level shown is fakeStageIndex plus one, so 4
 * reads as 5, and continuing restarts the stage.
 */
#include "game/ui/UIPopupDefeat.h"

#include "game/gameplay/SceneController.h"
#include "game/gameplay/StagesEntity.h"

namespace Gravlo::UI {

int UIPopupDefeat::LevelShown(const Gameplay::StagesEntity& progress) const {
    return progress.fakeStageIndex + 1;
}

void UIPopupDefeat::ContinueGame(Gameplay::SceneController& sceneController) {
    sceneController.StageStartAgain();
}

}  // namespace Gravlo::UI
