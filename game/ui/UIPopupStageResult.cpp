/*
 * Runs what the result popups have in common. OnAwake finds the repository and interactors and
 * connects to both ways a stage can end; OnStageEnded then records what was played, and OnPreShow
 * turns that record into the level text. The button passes control to the subclass's ContinueGame
 * and hides the popup, which needs the scene controller that OnGameInitialized supplies.
 */
#include "game/ui/UIPopupStageResult.h"

#include <stdexcept>
#include <string>

#include "app/Audio.h"
#include "framework/Game.h"
#include "framework/ui/UIExtentions.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StarsInteractor.h"

namespace Gravlo::UI {

using Orvex::Architecture::Game;
using Orvex::Architecture::Extentions::UIExtentions;

void UIPopupStageResult::OnAwake() {
    gameInitialized_ = Game::OnGameInitializedEvent.Connect(this, &UIPopupStageResult::OnGameInitialized);
    stagesRepository_ = Game::GetRepository<Gameplay::StageRepository>();
    starsInteractor_ = GetInteractor<Gameplay::StarsInteractor>();
    stagesInteractor_ = GetInteractor<Gameplay::StageInteractor>();
    if (stagesInteractor_) {
        stageCompleted_ =
            stagesInteractor_->OnStageCompletedEvent.Connect(this, &UIPopupStageResult::OnStageEnded);
        stageDefeated_ =
            stagesInteractor_->OnStageDefeatedEvent.Connect(this, &UIPopupStageResult::OnStageEnded);
    }
}

// The interactor can be dereferenced untested: OnAwake connects this handler only after finding
// it. Each ending replaces the previous record.
void UIPopupStageResult::OnStageEnded(Gameplay::StageObject& /*stage*/) {
    played_ = PlayedStage::Of(*stagesInteractor_);
}

void UIPopupStageResult::OnGameInitialized() {
    // The controller is fetched once, so the connection is dropped at the first announcement.
    gameInitialized_.Disconnect();
    sceneController_ = Game::GetSceneManager<Architecture::SceneManagerGravlo>()->sceneController.get();
}

void UIPopupStageResult::OnEnabled() {
    if (Engine::UI::Button* button = continueButton())
        UIExtentions::AddListener(*button, this, &UIPopupStageResult::OnContinueButtonClick);
}

void UIPopupStageResult::OnDisabled() {
    if (Engine::UI::Button* button = continueButton())
        UIExtentions::RemoveListener(*button, this, &UIPopupStageResult::OnContinueButtonClick);
}

// Stars and sound do not depend on the progress; a missing repository entity costs only the level
// text.
void UIPopupStageResult::OnPreShow() {
    const Gameplay::StagesEntity* progress = stagesRepository_ ? stagesRepository_->repoEntity() : nullptr;
    if (textLevelValue && progress) {
        // Prefers the record made as the stage ended, then asks the interactor as it stands now,
        // and last uses a default PlayedStage.
        const PlayedStage played = played_             ? *played_
                                   : stagesInteractor_ ? PlayedStage::Of(*stagesInteractor_)
                                                       : PlayedStage{};
        textLevelValue->text = played.Label(LevelShown(*progress), PlayedStage::Case::title);
    }
    if (widgetStarResults && starsInteractor_) widgetStarResults->Show(starsInteractor_->starsCollected);
    OnPreShowResults();
    App::Audio::PlaySFX(sfx());
}

void UIPopupStageResult::OnContinueButtonClick() {
    // Tested before the sound and ContinueGame, so a press that comes too early changes nothing.
    if (!sceneController_)
        throw std::logic_error("The result popup's button was pressed before the game was initialised");
    App::Audio::PlayClick();
    ContinueGame(*sceneController_);
    Hide();
}

}  // namespace Gravlo::UI
