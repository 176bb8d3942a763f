#pragma once

#include <memory>
#include <optional>

#include "engine/AudioClip.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPopupAnim.h"
#include "game/ui/UIWidgetLevelValue.h"
#include "game/ui/UIWidgetStarsResults.h"

namespace Gravlo::Gameplay {
class SceneController;
class StageInteractor;
class StageObject;
class StageRepository;
class StarsInteractor;
struct StagesEntity;
}  // namespace Gravlo::Gameplay

namespace Gravlo::UI {

// What the win and defeat popups share: what the stage just played was (the story's level, a replay or
// the daily stage, as the HUD names it) and its stars,
// a sound, and one button that goes on with the game and then lets the popup animate out. The
// scene controller is taken once the game is initialised.
class UIPopupStageResult : public Orvex::UI::UIPopupAnim {
public:
    // Authored.
    Engine::Ref<Engine::UI::Text> textLevelValue;
    Engine::Ref<UIWidgetStarsResults> widgetStarResults;

protected:
    UIPopupStageResult() = default;

    void OnAwake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPreShow() override;

    // The step between the stars and the sound; the win popup starts its skin results there.
    virtual void OnPreShowResults() {}

    virtual Engine::UI::Button* continueButton() const = 0;
    virtual const std::shared_ptr<const Engine::AudioClip>& sfx() const = 0;
    // The number of the stage just played, from the progress as it stands when the popup shows.
    virtual int LevelShown(const Gameplay::StagesEntity& progress) const = 0;
    // Sets up the stage to play next.
    virtual void ContinueGame(Gameplay::SceneController& sceneController) = 0;

private:
    void OnGameInitialized();
    void OnContinueButtonClick();
    // Taken as the stage ends: a won stage is gone by the time the popup shows.
    void OnStageEnded(Gameplay::StageObject& stage);

    Gameplay::SceneController* sceneController_ = nullptr;
    Gameplay::StageRepository* stagesRepository_ = nullptr;
    Gameplay::StarsInteractor* starsInteractor_ = nullptr;
    Gameplay::StageInteractor* stagesInteractor_ = nullptr;
    std::optional<PlayedStage> played_;
    Engine::Connection stageCompleted_;
    Engine::Connection stageDefeated_;
    // The announcement is class-wide: a popup gone before it must not be called by it.
    Engine::Connection gameInitialized_;
};

}  // namespace Gravlo::UI
