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

    // Offered to designers as a context command; the scene refresh it calls does nothing yet.
    void Refresh();

protected:
    void OnGameLaunched() override;
};

}  // namespace Gravlo::Architecture
