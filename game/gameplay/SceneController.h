#pragma once

#include <string>

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Orvex::UI {
class IUIController;
}

namespace Gravlo::Gameplay {

class BallObject;
class InputController;
class InputInteractor;
class StageInteractor;
class StageObject;
class WorldInteractor;

// Ties one attempt to the next: a stage's end blocks the input and, after a short wait, shows the
// win or defeat popup; the popup's button builds the next stage or restarts the lost one, puts the
// ball back and opens the input again. One per main scene, made once the scene has initialised.
class SceneController {
public:
    static constexpr double WIN_POPUP_DELAY = 0.1;
    static constexpr double DEFEAT_POPUP_DELAY = 0.5;

    SceneController(StageInteractor* stagesInteractor, InputInteractor* inputInteractor,
                    WorldInteractor* worldInteractor, Orvex::UI::IUIController* uiController);
    // Replaced at every scene initialisation: its subscriptions end with it.
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    Orvex::UI::IUIController* uiController;

    // A new attempt has begun (next stage or restart).
    Engine::Event<> OnSceneUpdatedEvent;

    // Listens to the stages' ends until it goes; a second call takes the place of the first.
    void SubscribeOnEvents();
    // Builds the next stage; refused while a stage is still live (only a won stage makes way).
    void NextStage();
    void StageStartAgain();
    // Plays a won catalogue stage again for more stars, from the ball's start, in place of what is
    // played; the story's progress stays. False, logged, when ReplayRefusal gives a reason.
    bool ReplayStage(int catalogueIndex);
    // Empty when the replay can begin now: not while a round's end waits for its popup's button.
    std::string ReplayRefusal(int catalogueIndex) const;
    // Plays this run's daily stage from the ball's start in place of what is played; false, logged,
    // while a round's end waits for its popup or when the run offers none.
    bool StartDailyStage();
    // Back to the story's stage from a replay or the daily stage (nothing to do on the story's own);
    // false, logged, while a round's end waits for its popup.
    bool ReturnToStory();
    void RefreshScene();
    BallObject* GetBallObject() const { return _ball.get(); }

private:
    void OnStageWin(StageObject& stage);
    void OnStageLoose(StageObject& stage);
    // Scaled time, so a paused game (time scale 0) shows no popup.
    Engine::Routine PlayerWinRoutine();
    Engine::Routine GameOverRoutine();

    StageInteractor* _stagesInteractor;
    InputInteractor* _inputInteractor;
    Engine::Ref<InputController> _inputController;
    Engine::Ref<BallObject> _ball;
    Engine::Connection _stageWin;
    Engine::Connection _stageLoose;
};

}  // namespace Gravlo::Gameplay
