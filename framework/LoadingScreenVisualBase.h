#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace Orvex::Core::Loadging {

// The visible part of the loading screen; subclasses may animate showing and hiding.
class LoadingScreenVisualBase : public Engine::Component {
public:
    bool isActive() const { return isActive_; }

    Engine::Event<LoadingScreenVisualBase&> OnShownEvent;
    Engine::Event<LoadingScreenVisualBase&> OnHideStartEvent;
    Engine::Event<LoadingScreenVisualBase&> OnHiddenCompletelyEvent;

    virtual void Show();
    virtual void Hide();
    void HideInstantly();

protected:
    LoadingScreenVisualBase() = default;
    void SetIsActive(bool active) { isActive_ = active; }

private:
    bool isActive_ = false;
};

}  // namespace Orvex::Core::Loadging
