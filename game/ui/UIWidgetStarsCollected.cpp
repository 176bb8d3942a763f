/*
 * Copies the star count into a label while the widget is enabled. shownCount_ keeps the value last
 * written, which lets a change be told apart as a rise or a fall.
 */
#include "game/ui/UIWidgetStarsCollected.h"

#include <string>

#include "game/gameplay/StarsInteractor.h"

namespace Gravlo::UI {

void UIWidgetStarsCollected::Awake() {
    starsInteractor = GetInteractor<Gameplay::StarsInteractor>();
}

// Without the interactor (its lookup failed and was logged) the counter stays as authored.
void UIWidgetStarsCollected::OnEnabled() {
    if (!starsInteractor) return;
    starsInteractor->OnStarCountChangedEvent.Subscribe(this, &UIWidgetStarsCollected::OnStarCountChanged);
    // Catches up, without a pop, on changes made while the widget was not subscribed.
    Refresh();
}

void UIWidgetStarsCollected::OnDisabled() {
    if (!starsInteractor) return;
    starsInteractor->OnStarCountChangedEvent.Unsubscribe(this, &UIWidgetStarsCollected::OnStarCountChanged);
}

void UIWidgetStarsCollected::OnStarCountChanged() {
    // Compared before Refresh overwrites shownCount_: 2 to 3 pops, 3 to 0 does not.
    const bool added = starsInteractor->starsCollected > shownCount_;
    Refresh();
    if (added && popAnimator && popAnimator->isActiveAndEnabled()) popAnimator->Play(POP_STATE);
}

void UIWidgetStarsCollected::Refresh() {
    shownCount_ = starsInteractor->starsCollected;
    if (textStarsCount) textStarsCount->text = std::to_string(shownCount_) + " x";
}

}  // namespace Gravlo::UI
