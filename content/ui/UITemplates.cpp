/*
 * Registers the templates of the interface, the gameplay screen and the popups through one call,
 * which runs each template's own registration in turn. The ad popups have no line here because the
 * summary popup's registration includes them.
 */
#include "content/ui/UITemplates.h"

#include "content/ui/GameplayScreenTemplate.h"
#include "content/ui/InterfaceTemplate.h"
#include "content/ui/MapPopupTemplate.h"
#include "content/ui/ResultPopupTemplates.h"
#include "content/ui/SettingsPopupTemplate.h"
#include "content/ui/SkinsPopupTemplate.h"
#include "content/ui/SummaryPopupTemplates.h"

namespace Gravlo::Content {

void RegisterUITemplates() {
    RegisterInterfaceTemplate();
    RegisterGameplayScreenTemplate();
    RegisterResultPopupTemplates();
    RegisterSummaryPopupTemplates();
    RegisterSkinsPopupTemplates();
    RegisterSettingsPopupTemplate();
    RegisterMapPopupTemplate();
}

}  // namespace Gravlo::Content
