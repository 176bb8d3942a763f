/*
 * Ties two toggles and a link button to the app's sound and vibration settings. The handlers are
 * attached while the popup is enabled and removed when it is disabled. A toggle passes its new
 * value to the setting, and the setting's change event leads back to Refresh, so the toggles also
 * follow changes made elsewhere.
 */
#include "game/ui/UIPopupSettings.h"

#include "app/Audio.h"
#include "app/SoundSettings.h"
#include "app/VibroSettings.h"
#include "engine/Device.h"
#include "framework/ui/UIExtentions.h"

namespace Gravlo::UI {

using App::Settings::SoundSettings;
using App::Settings::VibroSettings;
using Orvex::Architecture::Extentions::UIExtentions;

void UIPopupSettings::OnEnabled() {
    SoundSettings::OnSFXStateChangedEvent.Subscribe(this, &UIPopupSettings::OnSFXStateChanged);
    VibroSettings::OnVibroStateChangedEvent.Subscribe(this, &UIPopupSettings::OnVibroStateChanged);
    if (toggleSFX) toggleSFX->onValueChanged.Subscribe(this, &UIPopupSettings::OnToggleSFXChanged);
    if (toggleVibro) toggleVibro->onValueChanged.Subscribe(this, &UIPopupSettings::OnToggleVibroChanged);
    if (buttonPrivacyPolicy)
        UIExtentions::AddListener(*buttonPrivacyPolicy, this, &UIPopupSettings::OnPrivacyPolicyButtonClick);
    // Catches up with changes made while the popup was disabled and no event reached it.
    Refresh();
}

void UIPopupSettings::OnDisabled() {
    // The settings events are static and not bound to one showing of the popup, so each
    // subscription made in OnEnabled needs its matching removal here, with the same event and
    // method.
    SoundSettings::OnSFXStateChangedEvent.Unsubscribe(this, &UIPopupSettings::OnSFXStateChanged);
    VibroSettings::OnVibroStateChangedEvent.Unsubscribe(this, &UIPopupSettings::OnVibroStateChanged);
    if (toggleSFX) toggleSFX->onValueChanged.Unsubscribe(this, &UIPopupSettings::OnToggleSFXChanged);
    if (toggleVibro) toggleVibro->onValueChanged.Unsubscribe(this, &UIPopupSettings::OnToggleVibroChanged);
    if (buttonPrivacyPolicy)
        UIExtentions::RemoveListener(*buttonPrivacyPolicy, this,
                                     &UIPopupSettings::OnPrivacyPolicyButtonClick);
}

void UIPopupSettings::Refresh() {
    if (toggleSFX) toggleSFX->SetIsOn(SoundSettings::sfxEnabled());
    if (toggleVibro) toggleVibro->SetIsOn(VibroSettings::isEnabled());
}

void UIPopupSettings::OnSFXStateChanged(bool) {
    // The value passed in is not used; both toggles are read again from the settings, which stay
    // the single source of what is shown.
    Refresh();
}

void UIPopupSettings::OnVibroStateChanged(bool) {
    Refresh();
}

// The click is asked for before the setting changes: switching sound off still clicks, switching it
// on does not, since the sources are still off.
void UIPopupSettings::OnToggleSFXChanged(bool isOn) {
    App::Audio::PlayClick();
    SoundSettings::SetActive(isOn);
}

void UIPopupSettings::OnToggleVibroChanged(bool isOn) {
    App::Audio::PlayClick();
    VibroSettings::SetActive(isOn);
}

// Only a web address reaches the browser; the device refuses any other with an error line.
void UIPopupSettings::OnPrivacyPolicyButtonClick() {
    App::Audio::PlayClick();
    Engine::Device::OpenURL(urlPrivacyPolicy);
}

void UIPopupSettings::OnCloseButtonClick() {
    // The base class's close handler is not called, so the click sound and Hide are the whole
    // reaction to the button.
    App::Audio::PlayClick();
    Hide();
}

}  // namespace Gravlo::UI
