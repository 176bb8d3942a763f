#pragma once

namespace Orvex::Architecture {

// Lifecycle state of the game root, repositories and interactors; it only moves forward.
enum class State { NotInitialized = 0, Initializing = 1, Initialized = 2 };

}  // namespace Orvex::Architecture
