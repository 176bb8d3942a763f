#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"
#include "game/gameplay/ChapterBook.h"

namespace Gravlo::Gameplay {
class InputController;
class StageInteractor;
class StageObject;
}  // namespace Gravlo::Gameplay

namespace Gravlo::UI {

// The chapter's number and name, shown when a stage that opens a chapter is built: it appears over the
// stage's start (at once, so it is never a faint label), stays a moment and fades away. It never holds
// up play: it catches no touch, and the first touch that plays the stage sends it away quickly; a popup
// opening over the stage hides it at once. A restart does not bring it back.
class UIWidgetChapterCard final : public Orvex::UI::UIWidget {
public:
    static constexpr float kHoldSeconds = 2.5f;
    static constexpr float kFadeOutSeconds = 0.8f;
    static constexpr float kTouchFadeSeconds = 0.25f;

    // Authored: the labels, the rule under the number (tinted the chapter's accent) and the group that
    // fades them all.
    Engine::Ref<Engine::UI::Text> textNumber;
    Engine::Ref<Engine::UI::Text> textName;
    Engine::Ref<Engine::UI::Image> imageRule;
    Engine::Ref<Engine::UI::CanvasGroup> group;

    // Whether the card is up and not yet leaving.
    bool isShowing() const { return phase_ == Phase::Shown; }
    // The chapter last shown (0: none yet).
    int shownChapter() const { return shownChapter_; }

private:
    enum class Phase { Hidden, Shown, Leaving };

    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;
    void OnStageCreated(Gameplay::StageObject& stage);
    void OnPlayed();
    void ShowFor(Gameplay::StageObject* stage);
    void Leave(float seconds);

    Gameplay::StageInteractor* stages_ = nullptr;
    Engine::Ref<Gameplay::InputController> input_;
    std::shared_ptr<const Gameplay::ChapterBook> book_;
    Engine::Ref<Gameplay::StageObject> seenStage_;  // the stage last looked at
    Phase phase_ = Phase::Hidden;
    double shownAt_ = 0;
    float leaveSeconds_ = kFadeOutSeconds;
    int shownChapter_ = 0;
};

}  // namespace Gravlo::UI
