#pragma once

namespace Gravlo::Content {

// "[INTERFACE]": the UI controller over its three layers, the UI camera and the root canvas.
void RegisterInterfaceTemplate();

}  // namespace Gravlo::Content
