#pragma once

namespace Gravlo::Content {

// "UIElements/UIPopupWin" and "UIElements/UIPopupDefeat": the pre-cached result popups.
void RegisterResultPopupTemplates();

}  // namespace Gravlo::Content
