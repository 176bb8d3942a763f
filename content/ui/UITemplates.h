#pragma once

namespace Gravlo::Content {

// Every UI template: "[INTERFACE]" and the elements under "UIElements".
void RegisterUITemplates();

}  // namespace Gravlo::Content
