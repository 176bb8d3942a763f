/*
 * Turns contacts with the pieces into the course of one attempt. Initialize or RefreshStage
 * subscribes to the static contact events; taken stars and broken obstacles are then remembered in
 * lists, and a hit obstacle or the end trigger leads to EndStage. That stops listening before it
 * raises a result event, so one attempt ends once. After a loss, RefreshStage listens again and
 * shows the remembered pieces. Initialize must come first, because it creates the state that a
 * completion marks.
 */
#include "game/gameplay/StageObject.h"

#include "app/Audio.h"
#include "engine/Log.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/BreakableObstacle.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageStar.h"

namespace Gravlo::Gameplay {

namespace {
// Brings back the pieces an attempt took, in the order it took them, and forgets them.
template <class Piece>
void ShowAgain(std::vector<Engine::Ref<Piece>>& taken) {
    for (const Engine::Ref<Piece>& piece : taken)
        if (piece) piece->Show();
    // Emptied, or the next restart would show these pieces again and the list would grow with each
    // attempt.
    taken = {};
}
}  // namespace

void StageObject::Initialize(const std::optional<std::string>& stateJson) {
    state_ = stateJson ? m_info->CreateState(*stateJson) : m_info->CreateStateDefault();
    SubscribeOnEvents();
}

void StageObject::SubscribeOnEvents() {
    // Never twice: a second subscription would end the stage twice on one contact.
    UnsubscribeFromEvents();
    EndOfStage::OnBallTriggerEvent.Subscribe(this, &StageObject::onEndOfStageTrigger);
    StageObstacle::OnBallTriggerEvent.Subscribe(this, &StageObject::onObstacleHitTrigger);
    MovingObstacle::OnBallTriggerEvent.Subscribe(this, &StageObject::onObstacleHitTrigger);
    StageStar::OnBallTriggerEvent.Subscribe(this, &StageObject::onCollectStar);
}

void StageObject::UnsubscribeFromEvents() {
    EndOfStage::OnBallTriggerEvent.Unsubscribe(this, &StageObject::onEndOfStageTrigger);
    StageObstacle::OnBallTriggerEvent.Unsubscribe(this, &StageObject::onObstacleHitTrigger);
    MovingObstacle::OnBallTriggerEvent.Unsubscribe(this, &StageObject::onObstacleHitTrigger);
    StageStar::OnBallTriggerEvent.Unsubscribe(this, &StageObject::onCollectStar);
}

void StageObject::CompleteStage() {
    // The name is content text: a control character in it must not reach the terminal.
    Engine::Log::Info("STAGE " + Engine::Log::Escape(m_info->GetName()) + " IS COMPLETED");
    state_->MarkAsCompleted();
}

void StageObject::EndStage(bool success) {
    // First: any further contact in this physics step finds nobody listening.
    UnsubscribeFromEvents();
    if (success) {
        CompleteStage();
        // The win or loss event precedes the general one, so its listeners run before
        // StageInteractor has recorded the result.
        OnStageEndWithWinEvent.Raise(*this);
    } else {
        Engine::Log::Info("YOU LOOOSE, YOU GET NOTHING! NOTHING!!!!");
        OnStageEndWithLooseEvent.Raise(*this);
    }
    // Raised last: on a win, StageInteractor's handler requests the destruction of this stage's
    // node.
    OnStageEndEvent.Raise(*this, success);
}

void StageObject::RefreshStage() {
    SubscribeOnEvents();
    ResetStars();
    ResetBreakableObstacles();
}

void StageObject::AddBreakableObstacleToMap(BreakableObstacle& obstacle) {
    App::Audio::PlaySFX(sfxBreakObstacle);
    // Only remembers the obstacle for the next restart; hiding it is not done here.
    breakedObstacles.emplace_back(&obstacle);
}

void StageObject::ResetStars() {
    ShowAgain(collectedStars);
}

void StageObject::ResetBreakableObstacles() {
    ShowAgain(breakedObstacles);
}

void StageObject::onEndOfStageTrigger(Engine::Collider*, StageObstacleBase&) {
    EndStage(true);
}

void StageObject::onObstacleHitTrigger(Engine::Collider*, StageObstacleBase&) {
    App::Audio::PlaySFX(sfxDeath);
    // Guarded because ball is empty until StageInteractor::SetupStage fills it.
    if (ball) ball->ShowDieFx();
    EndStage(false);
}

void StageObject::onCollectStar(Engine::Collider*, StageStar& sender) {
    collectedStars.emplace_back(&sender);
    App::Audio::PlaySFX(sfxStarCollected);
    sender.HideWithFx();
}

}  // namespace Gravlo::Gameplay
