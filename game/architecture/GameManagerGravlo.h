#pragma once

#include "framework/GameManager.h"

namespace Gravlo::Architecture {

class GameManagerGravlo final : public Orvex::Architecture::GameManager {
public:
    GameManagerGravlo() {
        targetFPS = 60;
        saveOnUnfocus = true;
        saveOnExit = true;
    }

    // Offered to designers as a context command; the scene refresh it calls does nothing yet. Before
    // the game is launched it fails with a null-reference error naming the scene manager it needs.
    void Refresh();

protected:
    void OnGameLaunched() override;
};

}  // namespace Gravlo::Architecture
