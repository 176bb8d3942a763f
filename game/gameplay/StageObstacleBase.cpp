#include "game/gameplay/StageObstacleBase.h"

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "game/gameplay/BallObject.h"

namespace Gravlo::Gameplay {

namespace {
const bool kStageObstacleBaseResetRegistered =
    (Engine::Runtime::AddResetHook([] { StageObstacleBase::OnBallTriggerEvent.Clear(); }), true);
}

void StageObstacleBase::HandleContact(Engine::Collider& entering) {
    BallObject* ball = entering.node().GetComponentInParent<BallObject>();
    if (!ball) return;
    OnBallTrigerred(*ball);
    OnBallTriggerEvent.Raise(&entering, *this);
}

}  // namespace Gravlo::Gameplay
