#pragma once

#include "framework/GameManager.h"

namespace Orvex::Samples::Architecture {

// The component on the engine scene's "[GAME MANAGER]" node: before its first frame it launches the
// game. Saving on focus loss and on quit stays on, as GameManager has it.
class GameManagerExample final : public Orvex::Architecture::GameManager {
protected:
    void OnGameLaunched() override;
};

}  // namespace Orvex::Samples::Architecture
