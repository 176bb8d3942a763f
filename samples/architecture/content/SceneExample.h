#pragma once

namespace Orvex::Samples::Architecture::Content::SceneExample {

// The engine scene "GameArchitectureExample": the game manager's node, which launches the game before
// its first frame, and the event system that delivers taps to the interface.
void Register();

}  // namespace Orvex::Samples::Architecture::Content::SceneExample
