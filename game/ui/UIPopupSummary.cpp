/*
 * Runs the offer of one collected skin, from its presentation to the player's choice. Waking
 * fetches the interactors and connects the analytics, enabling resets the buttons, and Show
 * supplies the skin that the later handlers act on. A successful video unlocks that skin and swaps
 * the video button for the equip button. Equipping and declining both record the choice before
 * hiding the popup, because the analytics report once it has disappeared. OnAwake must run before
 * Show or a tap, as analytics_ is used without a check.
 */
#include "game/ui/UIPopupSummary.h"

#include "app/Audio.h"
#include "framework/ui/ComponentExtensions.h"
#include "framework/ui/IUIController.h"
#include "framework/ui/UIExtentions.h"
#include "game/skins/PlayerSkinCollectingInteractor.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsInteractor.h"
#include "game/ui/CurrentUIController.h"
#include "game/ui/UIPopupADLoading.h"

namespace Gravlo::UI {

using Orvex::Architecture::Extentions::UIExtentions;
using Orvex::UI::ComponentExtensions;

void UIPopupSummary::OnAwake() {
    skinsInteractor_ = GetInteractor<Skins::SkinsInteractor>();
    playerSkinCollectingInteractor_ = GetInteractor<Skins::PlayerSkinCollectingInteractor>();
    uiController_ = CurrentUIController();
    analytics_ = std::make_unique<UIPopupSummaryAnalytics>(*this);
    analytics_->SubscribeOnEvents();
}

void UIPopupSummary::OnEnabled() {
    // The last showing may have ended with its skin unlocked and the equip button up, so enabling
    // goes back to the offer: video button on, equip button off.
    if (buttonEquip) ComponentExtensions::Deactivate(*buttonEquip);
    if (buttonGetForAd) ComponentExtensions::Activate(*buttonGetForAd);
    SetButtonHandlers(true);
}

void UIPopupSummary::OnDisabled() {
    SetButtonHandlers(false);
}

// Attaching and detaching share one list of buttons, so a button added here is handled in both
// OnEnabled and OnDisabled and its listener doesn't pile up. A button left unset is skipped.
void UIPopupSummary::SetButtonHandlers(bool attached) {
    const auto bind = [&](const Engine::Ref<Engine::UI::Button>& button, void (UIPopupSummary::*handler)()) {
        if (!button) return;
        if (attached)
            UIExtentions::AddListener(*button, this, handler);
        else
            UIExtentions::RemoveListener(*button, this, handler);
    };
    bind(buttonGetForAd, &UIPopupSummary::OnGetForAdButtonClick);
    bind(buttonNoThanks, &UIPopupSummary::OnNoThanksButtonClick);
    bind(buttonEquip, &UIPopupSummary::OnEquipButtonClick);
}

void UIPopupSummary::Show(Skins::Skin& skin) {
    // Stored first because SetupRarityText reads it, as do the video and equip handlers later.
    // Only the address is kept, so the skin must outlive this showing.
    collectedSkin_ = &skin;
    SetupRarityText();
    if (widgetSkinsSummary) widgetSkinsSummary->SetupSkin(skin);
    App::Audio::PlaySFX(sfxNewSkin);
    analytics_->Remember_SkinId(skin.info().id());
    EnableNoThanksButtonWithDelay();
}

void UIPopupSummary::SetupRarityText() {
    if (!collectedSkin_) return;
    const Skins::SkinRarity rarity = collectedSkin_->info().rarity();
    // Picture and word are set independently, so either may be absent from the layout. A new
    // rarity needs a case in both switches, or the label keeps what it showed before.
    if (Engine::UI::Image* label = textRarityImage.get()) {
        switch (rarity) {
            case Skins::SkinRarity::Simple:
                label->sprite = textRaritySimpleSprite;
                break;
            case Skins::SkinRarity::Rare:
                label->sprite = textRarityRareSprite;
                break;
            case Skins::SkinRarity::Legendary:
                label->sprite = textRarityLegendarySprite;
                break;
        }
    }
    if (Engine::UI::Text* name = textRarityName.get()) {
        switch (rarity) {
            case Skins::SkinRarity::Simple:
                name->text = "SIMPLE";
                break;
            case Skins::SkinRarity::Rare:
                name->text = "RARE";
                break;
            case Skins::SkinRarity::Legendary:
                name->text = "LEGENDARY";
                break;
        }
    }
}

void UIPopupSummary::EnableNoThanksButtonWithDelay() {
    StartRoutine(EnableNoThanksButtonRoutine());
}

Engine::Routine UIPopupSummary::EnableNoThanksButtonRoutine() {
    if (buttonNoThanks) ComponentExtensions::Deactivate(*buttonNoThanks);
    // With the default of 3, the button comes back three seconds after it was hidden. The
    // reference is tested again because the wait lets other code run in between.
    co_await Engine::WaitRealSeconds{timeForNoThanks};
    if (buttonNoThanks) ComponentExtensions::Activate(*buttonNoThanks);
}

void UIPopupSummary::OnGetForAdButtonClick() {
    App::Audio::PlayClick();
    // OnAwake may have found no controller, so a tap looks again. If there is still none, or no
    // loading popup, the offer simply stays open.
    if (!uiController_) uiController_ = CurrentUIController();
    UIPopupADLoading* loading = uiController_ ? uiController_->ShowElement<UIPopupADLoading>() : nullptr;
    if (!loading) return;
    // The answer may come after this popup has gone.
    loading->Show([self = Engine::Ref<UIPopupSummary>(this)](bool success) {
        if (UIPopupSummary* popup = self.get()) popup->OnADSWatched(success);
    });
}

// After a failed video the skin stays locked and the video button stays up for another try. Both
// outcomes are remembered, so a failure followed by a success is reported as "ad_success".
void UIPopupSummary::OnADSWatched(bool success) {
    if (success && collectedSkin_) {
        skinsInteractor_->UnlockSkin(*collectedSkin_);
        if (buttonEquip) ComponentExtensions::Activate(*buttonEquip);
        if (buttonGetForAd) ComponentExtensions::Deactivate(*buttonGetForAd);
    }
    analytics_->Remember_ADWatched(success);
}

void UIPopupSummary::OnNoThanksButtonClick() {
    App::Audio::PlayClick();
    analytics_->Remember_NoThanksClicked();
    playerSkinCollectingInteractor_->RandomizeCollectingSkin();
    Hide();
}

void UIPopupSummary::OnEquipButtonClick() {
    App::Audio::PlayClick();
    analytics_->Remember_SkinEquipped();
    // Unlike declining, equipping doesn't draw a new collecting target here.
    if (collectedSkin_) skinsInteractor_->SelectSkin(this, *collectedSkin_);
    Hide();
}

}  // namespace Gravlo::UI
