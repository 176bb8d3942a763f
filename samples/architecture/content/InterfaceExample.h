#pragma once

namespace Orvex::Samples::Architecture::Content::InterfaceExample {

inline constexpr const char* kPath = "[INTERFACE]";

// The interface the scene configuration instantiates: the UI controller over a screen layer and a
// popup layer, the UI camera's node and the root canvas. The controller shows UIScreenExample once the
// scene is ready.
void Register();

}  // namespace Orvex::Samples::Architecture::Content::InterfaceExample
