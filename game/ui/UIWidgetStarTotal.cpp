/*
 * Writes earned and available stars into a label, once on enabling and again each time the stage
 * bests report a change.
 */
#include "game/ui/UIWidgetStarTotal.h"

#include <string>

#include "framework/Game.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageStarsRepository.h"

namespace Gravlo::UI {

void UIWidgetStarTotal::Awake() {
    stagesInteractor_ = GetInteractor<Gameplay::StageInteractor>();
    bests_ = Orvex::Architecture::Game::GetRepository<Gameplay::StageStarsRepository>();
}

void UIWidgetStarTotal::OnEnabled() {
    if (!stagesInteractor_ || !bests_) return;
    bests_->OnBestChangedEvent.Subscribe(this, &UIWidgetStarTotal::Refresh);
    Refresh();
}

void UIWidgetStarTotal::OnDisabled() {
    // Same guard as in OnEnabled, so only a subscription that was made is removed.
    if (!stagesInteractor_ || !bests_) return;
    bests_->OnBestChangedEvent.Unsubscribe(this, &UIWidgetStarTotal::Refresh);
}

void UIWidgetStarTotal::Refresh() {
    if (!textStarTotal) return;
    std::string text = STAR_TOTAL_FORMAT;
    // Totals of 12 and 90 give "12/90"; the format must contain both placeholders, since replace
    // throws when find returns npos.
    text.replace(text.find("{0}"), 3, std::to_string(stagesInteractor_->starTotal()));
    text.replace(text.find("{1}"), 3, std::to_string(stagesInteractor_->starsAvailable()));
    textStarTotal->text = std::move(text);
}

}  // namespace Gravlo::UI
