#pragma once

namespace Orvex::Samples::Architecture::Content::LoadingScreenExample {

// "[LOADING_SCREEN]": a full-screen cover with the sample's name, above the interface, which the game
// root shows from launch until the game is initialised.
void Register();

}  // namespace Orvex::Samples::Architecture::Content::LoadingScreenExample
