#pragma once

namespace Gravlo::Content {

// The skin summary popup ("UIElements/UIPopupSummary", pre-cached) and the ad popups it opens.
void RegisterSummaryPopupTemplates();

}  // namespace Gravlo::Content
