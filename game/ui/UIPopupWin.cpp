#include "game/ui/UIPopupWin.h"

#include "game/gameplay/SceneController.h"
#include "game/gameplay/StagesEntity.h"

namespace Gravlo::UI {

// The win has already counted itself, so the count is the number of the stage just won.
int UIPopupWin::LevelShown(const Gameplay::StagesEntity& progress) const {
    return progress.fakeStageIndex;
}

void UIPopupWin::OnPreShowResults() {
    if (UIWidgetSkinResults* skinResults = widgetSkinResults.get()) skinResults->AutoSetup();
}

void UIPopupWin::ContinueGame(Gameplay::SceneController& sceneController) {
    sceneController.NextStage();
}

}  // namespace Gravlo::UI
