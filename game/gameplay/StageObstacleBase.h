#pragma once

#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/gameplay/PieceKind.h"

namespace Gravlo::Gameplay {

class BallObject;

// Base of every stage piece that reacts to the ball. Its trigger volumes report contacts through
// StageObstacleTrigger; only the ball's contacts reach the piece's kind. What a piece is and where the
// ball meets it is asked here, by everything that reasons about a stage, so a new kind says it once.
class StageObstacleBase : public Engine::Component {
public:
    static inline Engine::StaticEvent<Engine::Collider*, StageObstacleBase&> OnBallTriggerEvent;

    // A collider entered one of this piece's trigger volumes.
    void HandleContact(Engine::Collider& entering);

    virtual void OnBallTrigerred(BallObject& /*ball*/) {}

    virtual PieceKind kind() const = 0;
    // Whether the ball's touch loses the attempt: a hazard with a volume of its own. A moving piece
    // that only carries others has none and is not one.
    bool EndsAttempt() const;
    // Its own trigger volumes under active nodes, in tree order: those no nearer piece claims, as
    // their contacts go, so a star carried by a moving hazard is the star's.
    std::vector<Engine::Collider*> Volumes() const;
    // The world shapes of the volumes that are on: what the ball can meet of it now.
    std::vector<Engine::Collider::Shape> Shapes() const { return ShapesOf(Volumes()); }
    // The same for volumes gathered once, as a planner that asks every frame keeps them.
    static std::vector<Engine::Collider::Shape> ShapesOf(const std::vector<Engine::Collider*>& volumes);
};

}  // namespace Gravlo::Gameplay
