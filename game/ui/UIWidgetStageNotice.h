#pragma once

#include <limits>

#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Gameplay {
class InputController;
class StageInteractor;
class StageObject;
}  // namespace Gravlo::Gameplay

namespace Gravlo::UI {

// A label put up over the gameplay screen when a stage is built, for the moment before it is played:
// it appears at once (never a faint label), stays until the first touch that plays the stage or until
// its own time runs out, then fades on the real clock, so a slowed game does not hold it up. It
// catches no touch, and a restart does not bring it back. A notice may wait its turn behind another in
// the same place: it shows only while that one is gone. What it says, and for which stages, is the
// derived widget's.
class UIWidgetStageNotice : public Orvex::UI::UIWidget {
public:
    static constexpr float kUntilPlayed = std::numeric_limits<float>::infinity();

    struct Timing {
        float holdSeconds = kUntilPlayed;  // up this long unless played first
        float fadeSeconds = 0.35f;         // once its time is up
        float touchFadeSeconds = 0.35f;    // once the stage is played
        bool givesWayToPopups = false;     // a popup over the stage sends it away at once
    };

    // Authored: the group that fades the notice with its backing, and the notice that goes first in
    // this place (none: it shows at once).
    Engine::Ref<Engine::UI::CanvasGroup> group;
    Engine::Ref<UIWidgetStageNotice> after;

    // Whether it is out for this stage and not yet leaving (waiting its turn behind `after` counts).
    bool isShowing() const { return phase_ == Phase::Shown; }
    // Whether any of it can be seen.
    bool isVisible() const { return group && group->alpha > 0; }

protected:
    explicit UIWidgetStageNotice(Timing timing) : timing_(timing) {}

    // Fills the labels for the stage just built (null: none); whether it has something to say.
    virtual bool Prepare(const Gameplay::StageObject* stage) = 0;
    // Whether the lookups it needs beyond the stages and the input succeeded.
    virtual bool HasWhatItNeeds() const { return true; }

    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    enum class Phase { Hidden, Shown, Leaving };

    void OnStageCreated(Gameplay::StageObject& stage);
    void OnPlayed();
    void ShowFor(Gameplay::StageObject* stage);
    void Leave(float seconds);
    void Vanish();  // at once, without the fade
    bool TurnHasCome() const { return !after || !after->isVisible(); }

    Timing timing_;
    Gameplay::StageInteractor* stages_ = nullptr;
    Engine::Ref<Gameplay::InputController> input_;
    Engine::Ref<Gameplay::StageObject> seenStage_;  // the stage last looked at
    Phase phase_ = Phase::Hidden;
    double shownAt_ = 0;  // real time its turn came
    bool turnCame_ = false;
    float leaveSeconds_ = 0;
};

}  // namespace Gravlo::UI
