#pragma once

namespace Gravlo::Content {

// "UIElements/UIPopupMap": the chapter map.
void RegisterMapPopupTemplate();

}  // namespace Gravlo::Content
