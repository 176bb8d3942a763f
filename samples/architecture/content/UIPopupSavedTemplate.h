#pragma once

namespace Orvex::Samples::Architecture::Content::UIPopupSavedTemplate {

inline constexpr const char* kPath = "UIElements/UIPopupSaved";

// The popup that confirms a save: a dim backdrop, a panel with the saved text and its OK button (node
// "ButtonOk"). Made on demand and stored inactive, so each show attaches the OK button; on the popup
// layer, over the screen.
void Register();

}  // namespace Orvex::Samples::Architecture::Content::UIPopupSavedTemplate
