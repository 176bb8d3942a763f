/*
 * Carries the game from one attempt to the next. A stage's end arrives as a static event, blocks
 * the input and starts a delayed popup; the methods that begin an attempt have the stage
 * interactor put a stage in place, return the ball to its start and finish with RefreshScene,
 * which opens the input again. Blocked input therefore doubles as the sign that a round has ended
 * and its popup is still to be answered, and replay, daily stage and return to story are refused
 * while it lasts.
 */
#include "game/gameplay/SceneController.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/Coroutines.h"
#include "framework/ui/IUIController.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/ui/UIPopupDefeat.h"
#include "game/ui/UIPopupWin.h"

namespace Gravlo::Gameplay {

// The input controller and the ball are looked up once, here, so both must already exist when this
// is made.
SceneController::SceneController(StageInteractor* stagesInteractor, InputInteractor* inputInteractor,
                                 WorldInteractor* /*worldInteractor*/, Orvex::UI::IUIController* uiController)
    : uiController(uiController),
      _stagesInteractor(stagesInteractor),
      _inputInteractor(inputInteractor),
      _inputController(inputInteractor->inputController()),
      _ball(Engine::Scene::Active().FindFirst<BallObject>()) {}

void SceneController::SubscribeOnEvents() {
    _stageWin = StageObject::OnStageEndWithWinEvent.Connect(this, &SceneController::OnStageWin);
    _stageLoose = StageObject::OnStageEndWithLooseEvent.Connect(this, &SceneController::OnStageLoose);
}

void SceneController::NextStage() {
    // Two live stages would both watch the ball: the second one ends the attempt later.
    if (_stagesInteractor->hasLiveStage()) {
        Engine::Log::Error("SceneController: the next stage is not built while stage '" +
                           _stagesInteractor->currentStage->node().name() + "' is live");
        return;
    }
    _stagesInteractor->StartNextStage();
    // Only the position is put back after a win; the other ways to start an attempt call Reset,
    // which also hides the failure effect and shows the skin again.
    _ball->ResetBallPosition();
    RefreshScene();
}

void SceneController::StageStartAgain() {
    _stagesInteractor->RefreshStage();
    _ball->Reset();
    RefreshScene();
}

std::string SceneController::ReplayRefusal(int catalogueIndex) const {
    // This controller's own block comes first, then whatever reason the stage interactor gives; an
    // empty string means neither objects.
    if (_inputController->isBlocked()) return "the round's end waits for its popup";
    return _stagesInteractor->ReplayRefusal(catalogueIndex);
}

bool SceneController::ReplayStage(int catalogueIndex) {
    // Asked before anything is changed, so a refused replay leaves the stage, ball and input as
    // they were.
    if (const std::string refusal = ReplayRefusal(catalogueIndex); !refusal.empty()) {
        Engine::Log::Error("SceneController: no replay of stage " + std::to_string(catalogueIndex) + ": " +
                           refusal);
        return false;
    }
    _stagesInteractor->ReplayStage(catalogueIndex);
    _ball->Reset();
    RefreshScene();
    return true;
}

bool SceneController::StartDailyStage() {
    if (_inputController->isBlocked()) {
        Engine::Log::Error("SceneController: no daily stage now: the round's end waits for its popup");
        return false;
    }
    // The ball is moved only once the interactor reports success, so without an offer the current
    // attempt goes on untouched.
    if (!_stagesInteractor->StartDailyStage()) {
        Engine::Log::Error("SceneController: this run offers no daily stage");
        return false;
    }
    _ball->Reset();
    RefreshScene();
    return true;
}

bool SceneController::ReturnToStory() {
    if (_inputController->isBlocked()) {
        Engine::Log::Error("SceneController: the story's stage waits: the round's end waits for its popup");
        return false;
    }
    // False here means there was nothing to return from: the ball keeps its place and the attempt
    // goes on, yet the call still counts as a success.
    if (_stagesInteractor->ReturnToStory()) {
        _ball->Reset();
        RefreshScene();
    }
    return true;
}

void SceneController::RefreshScene() {
    // Unlocked before the event is raised, so listeners already find the input open.
    _inputController->Unlock();
    OnSceneUpdatedEvent.Raise();
}

void SceneController::OnStageWin(StageObject& /*stage*/) {
    // Blocked at once rather than with the popup, so a touch still held cannot move the ball
    // during the wait.
    _inputController->Block();
    Orvex::Tools::Coroutines::StartRoutine(PlayerWinRoutine());
}

void SceneController::OnStageLoose(StageObject& /*stage*/) {
    _inputController->Block();
    Orvex::Tools::Coroutines::StartRoutine(GameOverRoutine());
}

Engine::Routine SceneController::PlayerWinRoutine() {
    // The input stays blocked through the wait and after it, until an attempt begins through
    // RefreshScene.
    co_await Engine::WaitSeconds{WIN_POPUP_DELAY};
    if (uiController) uiController->ShowElement<UI::UIPopupWin>();
}

Engine::Routine SceneController::GameOverRoutine() {
    // Longer than the wait after a win, 0.5 s against 0.1 s. Without a UI controller the routine
    // ends with no popup.
    co_await Engine::WaitSeconds{DEFEAT_POPUP_DELAY};
    if (uiController) uiController->ShowElement<UI::UIPopupDefeat>();
}

}  // namespace Gravlo::Gameplay
