#pragma once

namespace Gravlo::Content {

// "UIElements/UIPopupADLoading" and "UIElements/UIPopupADLoadFailed", both made on request.
void RegisterAdPopupTemplates();

}  // namespace Gravlo::Content
