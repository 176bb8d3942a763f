/*
 * Stamps the unscaled time of each win and loss event, from which the ages are worked out.
 */
#include "game/render/RoundFeedback.h"

#include <utility>

#include "engine/Time.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::Render {

using Gameplay::StageObject;

RoundFeedback::RoundFeedback() {
    win_ = StageObject::OnStageEndWithWinEvent.Connect([this](StageObject&) {
        winAt_ = Engine::Time::unscaledTime();
        winPending_ = true;
    });
    loss_ = StageObject::OnStageEndWithLooseEvent.Connect(
        [this](StageObject&) { hitAt_ = Engine::Time::unscaledTime(); });
}

bool RoundFeedback::TakeWin() {
    // Reads and clears the flag together, so one win is reported to one caller only.
    return std::exchange(winPending_, false);
}

}  // namespace Gravlo::Render
