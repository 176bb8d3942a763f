/*
 * Moves the ball on input clicks and switches it between its normal and failed looks. Awake only
 * connects to the game's initialised event; that handler fetches the world and then connects to
 * the input controller, after which each click leads to one MoveDown. Resetting the position reads
 * the world, so it must come after that handler has run.
 */
#include "game/gameplay/BallObject.h"

#include "engine/Animator.h"
#include "engine/Time.h"
#include "framework/Game.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/NodeExtensions.h"
#include "game/gameplay/SpeedBand.h"
#include "game/gameplay/World.h"
#include "game/gameplay/WorldInteractor.h"

namespace Gravlo::Gameplay {

using Orvex::Architecture::Game;

void BallObject::Awake() {
    if (ballFailFx) NodeExtensions::Deacivate(*ballFailFx);
    gameInitialized_ = Game::OnGameInitializedEvent.Connect(this, &BallObject::OnGameInitialized);
    OnBallAwakeEvent.Raise(*this);
}

void BallObject::OnGameInitialized() {
    _world = Game::GetInteractor<WorldInteractor>()->world();
    SubscribeOnInput();
}

void BallObject::SubscribeOnInput() {
    inputController_ = Game::GetInteractor<InputInteractor>()->inputController();
    inputClick_ = inputController_->OnClickEvent.Connect(this, &BallObject::OnInputControllerClick);
}

// The target is taken afresh from the current position, so the ball sinks at a steady pace rather
// than easing towards a point.
void BallObject::MoveDown(float distance) {
    Engine::Transform& moved = ballObject->transform();
    const Engine::Vec3 position = moved.position();
    // With distance, factor and smoothing all 1 and a physics step of 0.02 s, the target lies 1
    // unit down and the ball moves 0.02 units. The clamp keeps a large smoothing from carrying it
    // past the target.
    const Engine::Vec3 target = position - moved.up() * (distance * SpeedBand::FactorAt(position));
    const float fraction = Engine::Clamp01(Engine::Time::fixedDeltaTime() * smoothing);
    moved.SetPosition(Engine::Vec3::Lerp(position, target, fraction));
}

void BallObject::ShowDieFx() {
    NodeExtensions::Activate(*ballFailFx);
    // Speed 0 holds the animator where it is; ResetBallFx sets it back to 1.
    SetAnimatorSpeed(0);
    NodeExtensions::Deacivate(*skinContainer);
}

void BallObject::Reset() {
    ResetBallFx();
    ResetBallPosition();
}

void BallObject::ResetBallFx() {
    SetAnimatorSpeed(1);
    NodeExtensions::Deacivate(*ballFailFx);
    NodeExtensions::Activate(*skinContainer);
}

void BallObject::ResetBallPosition() {
    ballObject->transform().SetPosition(_world->ballStartPoint->transform().position());
}

void BallObject::SetAnimatorSpeed(float value) const {
    // A ball without an animator is valid and is left as it is.
    if (auto* animator = GetComponent<Engine::Animator>()) animator->speed = value;
}

}  // namespace Gravlo::Gameplay
