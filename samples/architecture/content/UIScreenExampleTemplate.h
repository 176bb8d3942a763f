#pragma once

namespace Orvex::Samples::Architecture::Content::UIScreenExampleTemplate {

// Where the UI controller finds it: every UI element template lies in "UIElements".
inline constexpr const char* kPath = "UIElements/UIScreenExample";
// The field takes at most this many characters.
inline constexpr int kCharacterLimit = 32;

// The screen: the stored text, the field that edits it (node "TextField"), the save button (node
// "ButtonSave") and a status line. Stored inactive, so that its Show runs OnPreShow and OnShow.
void Register();

}  // namespace Orvex::Samples::Architecture::Content::UIScreenExampleTemplate
