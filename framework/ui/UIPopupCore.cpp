/*
 * Gives a popup its show and hide sequence over either element base. Awake prepares the tap gate
 * and, for a pre-cached popup, the canvas; Show attaches the close handlers, activates the node
 * and opens the gate, at once or after the delay. Hide shuts the gate and leaves the rest to the
 * base, which reaches HideInstantly directly or when the hide animation ends.
 */
#include "framework/ui/UIPopupCore.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/ComponentExtensions.h"
#include "framework/ui/UIElement.h"
#include "framework/ui/UIElementAnim.h"
#include "framework/ui/UIExtentions.h"

namespace Orvex::UI {

using Architecture::Extentions::UIExtentions;

template <class ElementBase>
void UIPopupCore<ElementBase>::Awake() {
    // The base goes first: for UIElementAnim it connects the event that ends the hide animation.
    ElementBase::Awake();
    tapGate_ = this->template GetComponent<Engine::UI::CanvasGroup>();
    if (!tapGate_) tapGate_ = &this->node().template AddComponent<Engine::UI::CanvasGroup>();
    if (preCached) InitPreCachedPopup();
    OnAwake();
}

template <class ElementBase>
bool UIPopupCore<ElementBase>::takesTaps() const {
    return this->isActive() && tapGate_ && tapGate_->interactable;
}

template <class ElementBase>
void UIPopupCore<ElementBase>::SetTakesTaps(bool takes) {
    if (tapGate_) tapGate_->interactable = takes;
}

template <class ElementBase>
Engine::Routine UIPopupCore<ElementBase>::TakeTapsAfterDelay() {
    co_await Engine::WaitRealSeconds{tapDelaySeconds};
    SetTakesTaps(true);
}

template <class ElementBase>
void UIPopupCore<ElementBase>::InitPreCachedPopup() {
    Engine::Node& own = this->node();
    canvas_ = own.GetComponent<Engine::UI::Canvas>();
    if (!canvas_) canvas_ = &own.AddComponent<Engine::UI::Canvas>();
    if (!own.GetComponent<Engine::UI::GraphicRaycaster>()) own.AddComponent<Engine::UI::GraphicRaycaster>();
}

template <class ElementBase>
void UIPopupCore<ElementBase>::Show() {
    if (this->isActive()) return;
    SetCloseHandlers(true);
    this->OnPreShow();
    if (preCached) {
        this->node().SetAsLastSibling();
        if (canvas_) canvas_->SetEnabled(true);
    }
    this->node().SetActive(UIElement::ACTIVATED);
    // With a delay of 0.5 the gate starts shut and the routine opens it after 0.5 real seconds;
    // with 0 it opens here and no routine starts.
    SetTakesTaps(tapDelaySeconds <= 0);
    if (tapDelaySeconds > 0) this->StartRoutine(TakeTapsAfterDelay());
    this->OnShow();
    this->SetIsActive(true);
}

template <class ElementBase>
void UIPopupCore<ElementBase>::Hide() {
    // Taps stop as soon as hiding begins, since an animated popup stays active until its animation
    // ends.
    if (this->isActive()) SetTakesTaps(false);
    ElementBase::Hide();
}

template <class ElementBase>
void UIPopupCore<ElementBase>::HideInstantly() {
    if (!this->isActive()) return;
    SetCloseHandlers(false);
    if (preCached) {
        if (canvas_) canvas_->SetEnabled(false);
        this->node().SetActive(UIElement::DEACTIVATED);
    } else {
        // Destruction waits for the end of the frame, so this object can still be used below.
        ComponentExtensions::DestroyGO(*this);
    }
    this->SetIsActive(false);
    this->OnHide();
}

template <class ElementBase>
void UIPopupCore<ElementBase>::SetCloseHandlers(bool attached) {
    for (const auto& button : {buttonClose, buttonCloseAlt}) {
        if (!button) continue;
        if (attached)
            UIExtentions::AddListener(*button, this, &UIPopupCore::OnCloseButtonClick);
        else
            UIExtentions::RemoveListener(*button, this, &UIPopupCore::OnCloseButtonClick);
    }
}

// The template bodies live in this .cpp, so a new element base needs its own instantiation here or
// it will not link.
template class UIPopupCore<UIElement>;
template class UIPopupCore<UIElementAnim>;

}  // namespace Orvex::UI
