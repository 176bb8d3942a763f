/*
 * Filters contacts down to the ball's and works out which colliders belong to a piece, for
 * whatever asks where the ball can meet it.
 */
#include "game/gameplay/StageObstacleBase.h"

#include "engine/Node.h"
#include "game/gameplay/BallObject.h"

namespace Gravlo::Gameplay {

void StageObstacleBase::HandleContact(Engine::Collider& entering) {
    BallObject* ball = entering.node().GetComponentInParent<BallObject>();
    if (!ball) return;
    // The kind's own reaction runs first, so subscribers to the base event see the piece after it
    // has reacted.
    OnBallTrigerred(*ball);
    OnBallTriggerEvent.Raise(&entering, *this);
}

bool StageObstacleBase::EndsAttempt() const {
    return kind() == PieceKind::Hazard && !Volumes().empty();
}

std::vector<Engine::Collider*> StageObstacleBase::Volumes() const {
    std::vector<Engine::Collider*> volumes;
    node().GetComponentsInChildren(volumes);
    // The child search also finds colliders under nested pieces; those whose nearest piece above
    // is another one are dropped here.
    std::erase_if(volumes, [this](const Engine::Collider* volume) {
        return volume->node().GetComponentInParent<StageObstacleBase>() != this;
    });
    return volumes;
}

std::vector<Engine::Collider::Shape> StageObstacleBase::ShapesOf(
    const std::vector<Engine::Collider*>& volumes) {
    std::vector<Engine::Collider::Shape> shapes;
    for (const Engine::Collider* volume : volumes)
        if (volume->isActiveAndEnabled()) shapes.push_back(volume->WorldShape());
    return shapes;
}

}  // namespace Gravlo::Gameplay
