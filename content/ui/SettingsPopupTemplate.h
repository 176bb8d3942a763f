#pragma once

namespace Gravlo::Content {

// "UIElements/UIPopupSettings": the pre-cached settings popup.
void RegisterSettingsPopupTemplate();

}  // namespace Gravlo::Content
