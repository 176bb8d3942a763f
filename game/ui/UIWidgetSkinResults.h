#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"
#include "game/ui/UIWidgetProgressBar.h"

namespace Orvex::UI {
class IUIController;
}

namespace Gravlo::Skins {
class PlayerSkinCollectingInteractor;
class SkinsInteractor;
}  // namespace Gravlo::Skins

namespace Gravlo::UI {

// The win popup's skin-collecting bar. It animates from the progress before the win to the progress
// after it; a win that fills the bar pulses the widget, opens the summary popup with the collected
// skin, waits until it closes and then animates from empty to the progress toward the new target.
// UI input is blocked while the bar moves.
class UIWidgetSkinResults final : public Orvex::UI::UIWidget {
public:
    static constexpr float SCALE_MAX = 1.05f;
    static constexpr float SCALE_DEFAULT = 1.0f;
    static constexpr float SCALE_SECONDS = 0.1f;
    static constexpr float PULSE_REST_SECONDS = 0.3f;
    static constexpr float SUMMARY_POLL_SECONDS = 0.5f;

    // Authored.
    Engine::Ref<UIWidgetProgressBar> progressBar;
    Engine::Ref<Engine::UI::Text> textProgressValue;
    // Share of one bar animation done per second of scaled frame time.
    float speed = 0.01f;
    // Shown in the bar's place once every skin is owned; outside the widget, which hides itself then.
    Engine::Ref<Engine::Node> collectionFinished;

    // Runs the presentation for the win just made; with no locked skin left the widget hides itself
    // for good and shows the finished collection instead.
    void AutoSetup();

    // "{0}%" with the value in percent, rounded half to even.
    static std::string ProgressText(float value);

private:
    void Awake() override;

    void Setup();
    Engine::Routine SetupRoutine(float oldProgress, float newProgress);
    Engine::Routine ScaleAnimationRoutine();
    Engine::Routine ScaleRoutine(float scaleStart, float scaleOver);
    Engine::Routine ShowAndWaitSummaryRoutine();
    void ShowCollectionFinished();
    void SetProgress(float value);
    void SetScale(float scale);

    bool showSkinsTwice_ = false;
    Skins::PlayerSkinCollectingInteractor* playerSkinCollectingInteractor_ = nullptr;
    Skins::SkinsInteractor* skinsInteractor_ = nullptr;
    Orvex::UI::IUIController* uiContoller_ = nullptr;
};

}  // namespace Gravlo::UI
