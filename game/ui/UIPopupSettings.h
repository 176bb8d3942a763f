#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIPopupAnim.h"

namespace Gravlo::UI {

// The settings popup: a toggle for sound effects, one for vibration, and a button that opens the
// privacy policy in the system's browser. The toggles follow the settings while the popup is shown.
class UIPopupSettings final : public Orvex::UI::UIPopupAnim {
public:
    // Stands until the template sets the published page.
    static constexpr const char* DEFAULT_PRIVACY_POLICY_URL = "https://example.com/privacy";

    // Authored.
    Engine::Ref<Engine::UI::Toggle> toggleSFX;
    Engine::Ref<Engine::UI::Toggle> toggleVibro;
    Engine::Ref<Engine::UI::Button> buttonPrivacyPolicy;
    std::string urlPrivacyPolicy = DEFAULT_PRIVACY_POLICY_URL;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnCloseButtonClick() override;

private:
    // The toggles' handlers are attached before this runs, so a toggle that shows another value than
    // its setting reports the change and applies the setting's own value again.
    void Refresh();

    void OnSFXStateChanged(bool enabled);
    void OnVibroStateChanged(bool enabled);
    void OnToggleSFXChanged(bool isOn);
    void OnToggleVibroChanged(bool isOn);
    void OnPrivacyPolicyButtonClick();
};

}  // namespace Gravlo::UI
