#pragma once

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Gameplay {
class StageInteractor;
class StageStarsRepository;
}  // namespace Gravlo::Gameplay

namespace Gravlo::UI {

// The HUD's star total, "{0}/{1}": the best stars of every stage against what the catalogue holds;
// follows the stage bests while shown.
class UIWidgetStarTotal final : public Orvex::UI::UIWidget {
public:
    static constexpr const char* STAR_TOTAL_FORMAT = "{0}/{1}";

    // Authored.
    Engine::Ref<Engine::UI::Text> textStarTotal;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Refresh();

    Gameplay::StageInteractor* stagesInteractor_ = nullptr;
    Gameplay::StageStarsRepository* bests_ = nullptr;
};

}  // namespace Gravlo::UI
