/*
 * Dresses one map tile for its state and reports taps on it. ShowStage sets the face, marks and
 * stars together and keeps the look, which OnButtonClick checks before raising OnTappedEvent. The
 * button is listened to only while the widget is enabled.
 */
#include "game/ui/UIWidgetMapStage.h"

#include "engine/Node.h"
#include "framework/ui/UIExtentions.h"

namespace Gravlo::UI {

using Orvex::Architecture::Extentions::UIExtentions;

void UIWidgetMapStage::ShowStage(int catalogueIndex, Look look, int bestStars) {
    catalogueIndex_ = catalogueIndex;
    look_ = look;
    // A locked tile reports no stars, whatever bestStars says.
    shownStars_ = look == Look::Locked ? 0 : bestStars;
    node().SetName(NAME_PREFIX + std::to_string(catalogueIndex));
    if (button) button->interactable = look != Look::Locked;
    const Face& face = look == Look::Locked ? faceLocked : look == Look::Won ? faceWon : faceStory;
    if (backing) backing->sprite = face.backing;
    if (textNumber) {
        textNumber->text = std::to_string(catalogueIndex);
        textNumber->color = face.number;
        textNumber->shadow = face.numberShadow;
    }
    if (lockMark) lockMark->SetActive(look == Look::Locked);
    if (storyMark) storyMark->SetActive(look == Look::Story);
    // A locked stage has no stars to show, and the story's shows them only once it has some.
    const bool showStars = look == Look::Won || (look == Look::Story && bestStars > 0);
    // On the story's tile the play mark and the stars exclude each other.
    if (playMark) playMark->SetActive(look == Look::Story && !showStars);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        stars[i]->node().SetActive(showStars);
        // With two stars earned and three slots, slots 0 and 1 get the full sprite and slot 2 the
        // empty one.
        stars[i]->sprite = static_cast<int>(i) < shownStars_ ? starFull : starEmpty;
    }
}

void UIWidgetMapStage::OnEnabled() {
    if (button) UIExtentions::AddListener(*button, this, &UIWidgetMapStage::OnButtonClick);
}

void UIWidgetMapStage::OnDisabled() {
    if (button) UIExtentions::RemoveListener(*button, this, &UIWidgetMapStage::OnButtonClick);
}

void UIWidgetMapStage::OnButtonClick() {
    if (look_ != Look::Locked) OnTappedEvent.Raise(*this);
}

}  // namespace Gravlo::UI
