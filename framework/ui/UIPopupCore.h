#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/ui/IUIPopup.h"

namespace Engine::UI {
class Button;
class Canvas;
class CanvasGroup;
}  // namespace Engine::UI

namespace Orvex::UI {

// What UIPopup and UIPopupAnim share, over their two element bases. A pre-cached popup is made once
// and afterwards shown (last among its siblings, canvas on) and hidden (canvas off, node inactive);
// any other popup is destroyed when it hides. Close buttons are attached on each show and detached
// on each hide, so handlers never stack. Its controls take taps only from tapDelaySeconds after each
// show until it starts to hide, so a second tap on a button that closes it does nothing.
template <class ElementBase>
class UIPopupCore : public ElementBase, public IUIPopup {
public:
    // Authored.
    bool preCached = false;
    Engine::Ref<Engine::UI::Button> buttonClose;
    Engine::Ref<Engine::UI::Button> buttonCloseAlt;
    // Seconds of real time after each show before the popup's controls take taps.
    float tapDelaySeconds = 0;

    // The popup's own canvas; set only for pre-cached popups.
    Engine::UI::Canvas* canvas() const { return canvas_; }

    bool IsActive() const override { return this->isActive(); }
    bool IsPreCached() const override { return preCached; }
    bool takesTaps() const;

    void Show() override;
    void Hide() override;
    void HideInstantly() override;

protected:
    UIPopupCore() = default;

    // The popup's creation step; a subclass extending it runs this one first.
    void Awake() override;
    virtual void OnAwake() {}
    virtual void OnCloseButtonClick() { this->Hide(); }

private:
    void InitPreCachedPopup();
    void SetCloseHandlers(bool attached);
    void SetTakesTaps(bool takes);
    Engine::Routine TakeTapsAfterDelay();

    Engine::UI::Canvas* canvas_ = nullptr;
    // On the popup's own node: it gates the taps of every control of the popup at once.
    Engine::UI::CanvasGroup* tapGate_ = nullptr;
};

}  // namespace Orvex::UI
