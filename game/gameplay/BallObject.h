#pragma once

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"

namespace Gravlo::Gameplay {

class InputController;
class World;

// The ball of the main scene. Once the game is initialised it moves one step down its own axis on
// every input click; it shows its failure effect when it hits an obstacle and is put back at the
// world's start point for every new attempt.
class BallObject final : public Engine::Component {
public:
    // Distance factor of one step, in world units.
    float speed = 1;
    // Multiplier of the physics step length giving the fraction of a step actually moved.
    float smoothing = 1;

    Engine::Ref<Engine::Node> ballObject;        // the node that moves
    Engine::Ref<Engine::Collider> ballCollider;  // passed along with the stage's trigger events
    Engine::Ref<Engine::Node> skinContainer;     // parent of the skin model
    Engine::Ref<Engine::Node> ballFailFx;

    static inline Engine::StaticEvent<BallObject&> OnBallAwakeEvent;

    void ShowDieFx();
    // Failure effect off, then back to the start point.
    void Reset();
    void ResetBallPosition();

    void Awake() override;

private:
    void OnGameInitialized();
    void SubscribeOnInput();
    void OnInputControllerClick() { MoveDown(speed); }
    void MoveDown(float distance);
    void ResetBallFx();
    void SetAnimatorSpeed(float value) const;

    Engine::Ref<World> _world;
    Engine::Ref<InputController> inputController_;
    Engine::Connection gameInitialized_;
    Engine::Connection inputClick_;
};

}  // namespace Gravlo::Gameplay
