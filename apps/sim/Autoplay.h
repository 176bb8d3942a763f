#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/sim/SimSession.h"
#include "engine/Connection.h"

namespace Gravlo::Gameplay {
class InputController;
class StageInteractor;
}  // namespace Gravlo::Gameplay

namespace Gravlo::Sim {

// A bot that plays the real game through the touches a player makes. Before each attempt it plans
// the quickest safe way down the stage (StagePlanner) by running the game ahead in a copy of this
// process, then holds and lifts its finger as the plan says; between stages it presses the popups'
// buttons, taking a skin for a video where one is offered (and declining it when no video comes).
class Autoplay {
public:
    struct Report {
        int won = 0;
        int lost = 0;
        int stars = 0;
        // The wins it took to fill the skin bar, one entry each time it filled.
        std::vector<int> winsPerSkin;
        std::uint64_t frames = 0;
        double gameSeconds = 0;
        double wallSeconds = 0;
        std::string ToJson() const;
    };

    explicit Autoplay(SimSession& session);
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Plays until `stagesToWin` more stages are won; throws std::runtime_error when it gets stuck.
    Report Run(int stagesToWin);

private:
    void Frame();
    void PlayAttempt();
    void AnswerPopup(const std::string& popup);
    void CheckProgress() const;

    SimSession& session_;
    Gameplay::StageInteractor* stages_ = nullptr;
    const Gameplay::InputController* input_ = nullptr;
    Engine::Connection completed_;
    Engine::Connection defeated_;
    Report report_;
    double lastWinTime_ = 0;
    int winsSinceSkin_ = 0;
    int attemptsWithoutWay_ = 0;
    bool videoAsked_ = false;
};

}  // namespace Gravlo::Sim
