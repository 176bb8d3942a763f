#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Gameplay {
class InputController;
}

namespace Gravlo::UI {

// One calm line on the gameplay screen for a player back after a day or more away: today's stage,
// the stars in it, the streak (Daily::WelcomeLine). It blocks nothing, shows once a run, and fades
// out on the first touch or after kShowSeconds.
class UIWidgetWelcomeBack final : public Orvex::UI::UIWidget {
public:
    static constexpr float kShowSeconds = 6;
    static constexpr float kFadeSeconds = 0.4f;
    // Authored: the label, the group that fades it with its backing, and the width lines wrap at.
    Engine::Ref<Engine::UI::Text> textWelcome;
    Engine::Ref<Engine::UI::CanvasGroup> group;
    float wrapWidth = 800;

    bool isShowing() const { return showing_; }
    const std::string& line() const { return line_; }

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;
    void OnTouched() { showing_ = false; }

    Engine::Ref<Gameplay::InputController> input_;
    std::string line_;
    bool decided_ = false;  // whether this run's line was looked up
    bool showing_ = false;
    float shownSeconds_ = 0;
};

}  // namespace Gravlo::UI
