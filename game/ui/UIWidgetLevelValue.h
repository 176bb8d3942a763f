#pragma once

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Gameplay {
class StageInteractor;
class StageObject;
}  // namespace Gravlo::Gameplay

namespace Gravlo::UI {

// The HUD's level label; refreshed whenever a stage starts while it is shown.
class UIWidgetLevelValue final : public Orvex::UI::UIWidget {
public:
    static constexpr const char* LEVEL_VALUE_FORMAT = "LEVEL {0}";

    // Authored.
    Engine::Ref<Engine::UI::Text> textLevelValue;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStageStarted(Gameplay::StageObject& stage);
    void Refresh();

    Gameplay::StageInteractor* _stagesInteractor = nullptr;
};

}  // namespace Gravlo::UI
