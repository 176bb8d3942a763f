/*
 * Connects a button's click to the opening of one popup type. The listener is attached while the
 * widget is enabled and removed when it is disabled, so enabling it again doesn't make one tap
 * count twice.
 */
#pragma once

#include "app/Audio.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "framework/Game.h"
#include "framework/IScene.h"
#include "framework/ui/IUIController.h"
#include "framework/ui/UIExtentions.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::UI {

// A HUD button that plays the click and asks the scene's UI controller for the popup P.
template <class P>
class UIWidgetButtonOpening : public Orvex::UI::UIWidget {
public:
    // Authored.
    Engine::Ref<Engine::UI::Button> button;

protected:
    // Protected, so the widget is used through a subclass that names its popup.
    UIWidgetButtonOpening() = default;

    void OnEnabled() override {
        if (button)
            Orvex::Architecture::Extentions::UIExtentions::AddListener(*button, this,
                                                                       &UIWidgetButtonOpening::OnClick);
    }
    void OnDisabled() override {
        if (button)
            Orvex::Architecture::Extentions::UIExtentions::RemoveListener(*button, this,
                                                                          &UIWidgetButtonOpening::OnClick);
    }

private:
    void OnClick() {
        App::Audio::PlayClick();
        // Looked up at each click instead of being stored, so the popup opens in the scene that is
        // current then. That scene and its controller must already exist.
        Orvex::Architecture::Game::sceneManager()->sceneActual()->uiController()->template ShowElement<P>();
    }
};

}  // namespace Gravlo::UI
