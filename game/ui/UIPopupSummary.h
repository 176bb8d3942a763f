#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/PopupAnimation.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPopupAnim.h"
#include "game/ui/UIPopupSummaryAnalytics.h"
#include "game/ui/UIWidgetSkinSummary.h"

namespace Orvex::UI {
class IUIController;
}

namespace Gravlo::Skins {
class PlayerSkinCollectingInteractor;
class Skin;
class SkinsInteractor;
}  // namespace Gravlo::Skins

namespace Gravlo::UI {

// Presents a collected skin: take it for a rewarded video (then equip it) or decline it, which draws
// a new collecting target. The no-thanks button appears only after timeForNoThanks seconds of real
// time. What the player chose is reported when the popup has gone. It takes no taps until it has been
// fully shown for half a second, so a tap meant for the win popup never starts a video.
class UIPopupSummary final : public Orvex::UI::UIPopupAnim {
public:
    // Counted from the end of its pop-in animation.
    static constexpr float kSecondsFullyShownBeforeTaps = 0.5f;

    UIPopupSummary() {
        tapDelaySeconds = Engine::PopupAnimation::kShowSeconds + kSecondsFullyShownBeforeTaps;
    }

    // Authored.
    Engine::Ref<Engine::UI::Image> textRarityImage;
    Engine::UI::Sprite textRaritySimpleSprite;
    Engine::UI::Sprite textRarityRareSprite;
    Engine::UI::Sprite textRarityLegendarySprite;
    // Our sprites draw no words, so the rarity's name is written over its label; optional.
    Engine::Ref<Engine::UI::Text> textRarityName;
    Engine::Ref<UIWidgetSkinSummary> widgetSkinsSummary;
    Engine::Ref<Engine::UI::Button> buttonGetForAd;
    Engine::Ref<Engine::UI::Button> buttonNoThanks;
    Engine::Ref<Engine::UI::Button> buttonEquip;
    float timeForNoThanks = 3;
    std::shared_ptr<const Engine::AudioClip> sfxNewSkin;

    using UIPopupAnim::Show;
    // Presents `skin`; called right after the UI controller has shown the popup.
    void Show(Skins::Skin& skin);

    const UIPopupSummaryAnalytics& analytics() const { return *analytics_; }
    Skins::Skin* collectedSkin() const { return collectedSkin_; }

protected:
    void OnAwake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetupRarityText();
    void EnableNoThanksButtonWithDelay();
    Engine::Routine EnableNoThanksButtonRoutine();

    void OnGetForAdButtonClick();
    void OnADSWatched(bool success);
    void OnNoThanksButtonClick();
    void OnEquipButtonClick();
    void SetButtonHandlers(bool attached);

    Skins::SkinsInteractor* skinsInteractor_ = nullptr;
    Skins::PlayerSkinCollectingInteractor* playerSkinCollectingInteractor_ = nullptr;
    Skins::Skin* collectedSkin_ = nullptr;
    Orvex::UI::IUIController* uiController_ = nullptr;
    std::unique_ptr<UIPopupSummaryAnalytics> analytics_;
};

}  // namespace Gravlo::UI
