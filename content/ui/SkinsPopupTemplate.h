#pragma once

namespace Gravlo::Content {

// "UIElements/UIPopupSkins", the skins popup made on request, and "UIWidgetSkin", the tile its list
// makes for each skin.
void RegisterSkinsPopupTemplates();

}  // namespace Gravlo::Content
