#include "game/render/RoundFeedback.h"

#include <utility>

#include "engine/Time.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::Render {

using Gameplay::StageObject;

RoundFeedback::RoundFeedback() {
    winToken_ = StageObject::OnStageEndWithWinEvent.Subscribe([this](StageObject&) {
        winAt_ = Engine::Time::unscaledTime();
        winPending_ = true;
    });
    lossToken_ = StageObject::OnStageEndWithLooseEvent.Subscribe(
        [this](StageObject&) { hitAt_ = Engine::Time::unscaledTime(); });
}

RoundFeedback::~RoundFeedback() {
    StageObject::OnStageEndWithWinEvent.Unsubscribe(winToken_);
    StageObject::OnStageEndWithLooseEvent.Unsubscribe(lossToken_);
}

bool RoundFeedback::TakeWin() {
    return std::exchange(winPending_, false);
}

}  // namespace Gravlo::Render
