#pragma once

namespace Gravlo::Content {

// "UIElements/UIScreenGameplay": the HUD — level label, star counter, settings and skins buttons.
void RegisterGameplayScreenTemplate();

}  // namespace Gravlo::Content
