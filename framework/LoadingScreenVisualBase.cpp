/*
 * Shows and hides by switching the node on or off, with no delay in between.
 */
#include "framework/LoadingScreenVisualBase.h"

#include "engine/Node.h"

namespace Orvex::Core::Loadging {

void LoadingScreenVisualBase::Show() {
    node().SetActive(true);
    isActive_ = true;
    OnShownEvent.Raise(*this);
}

void LoadingScreenVisualBase::Hide() {
    // Raised while the node is still active, so subscribers can act before the screen disappears.
    OnHideStartEvent.Raise(*this);
    HideInstantly();
}

void LoadingScreenVisualBase::HideInstantly() {
    node().SetActive(false);
    isActive_ = false;
    OnHiddenCompletelyEvent.Raise(*this);
}

}  // namespace Orvex::Core::Loadging
