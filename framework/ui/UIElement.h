#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "framework/Game.h"
#include "framework/ui/IUIElement.h"
#include "framework/ui/Layer.h"

namespace Orvex::UI {

// Base of every screen, popup and widget. The engine's activation callbacks drive the hooks:
// no appeared event on the first activation, no disappeared event before the first frame.
class UIElement : public Engine::Component, public IUIElement {
public:
    static constexpr bool ACTIVATED = true;
    static constexpr bool DEACTIVATED = false;

    Engine::Event<UIElement&> OnElementAppearedEvent;
    Engine::Event<UIElement&> OnElementDisappearedEvent;

    Layer layer() const { return m_layer; }
    void SetLayer(Layer layer) { m_layer = layer; }  // authored
    bool isActive() const { return isActive_; }
    bool isInitialized() const { return isInitialized_; }

    void Show() override;
    virtual void Hide();
    virtual void HideInstantly();

    // Drawn above its siblings: the last child of its parent.
    bool IsFocused() const;

protected:
    UIElement() = default;

    virtual void OnStart() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnPreShow() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    void SetIsActive(bool active) { isActive_ = active; }

    template <class T>
    static T* GetInteractor() {
        return Architecture::Game::GetInteractor<T>();
    }
    template <class T>
    static std::vector<T*> GetInteractors() {
        return Architecture::Game::GetInteractors<T>();
    }

private:
    void OnEnable() final;
    void Start() final;
    void OnDisable() final;

    Layer m_layer = Layer::Screen;
    bool isActive_ = false;
    bool isInitialized_ = false;
};

}  // namespace Orvex::UI
