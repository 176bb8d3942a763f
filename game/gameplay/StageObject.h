#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"
#include "framework/Errors.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageState.h"

namespace Gravlo::Gameplay {

class BallObject;
class BreakableObstacle;
class EndOfStage;
class StageObstacleBase;
class StageStar;

// The root of a live stage: it listens to its pieces' class-wide events while an attempt runs and
// turns them into collection, breakage or the end of the stage.
class StageObject final : public Engine::Component {
public:
    using OnStageEnd = Engine::StaticEvent<StageObject&, bool>;
    using OnStageEnded = Engine::StaticEvent<StageObject&>;
    static inline OnStageEnd OnStageEndEvent;
    static inline OnStageEnded OnStageEndWithWinEvent;
    static inline OnStageEnded OnStageEndWithLooseEvent;

    std::shared_ptr<StageInfo> m_info;
    Engine::Ref<BallObject> ball;                // set when the stage is built
    Engine::Ref<Engine::Collider> ballCollider;  // set when the stage is built
    Engine::Ref<EndOfStage> endOfStage;
    std::shared_ptr<const Engine::AudioClip> sfxDeath;
    std::shared_ptr<const Engine::AudioClip> sfxStarCollected;
    std::shared_ptr<const Engine::AudioClip> sfxBreakObstacle;
    // This attempt's takings, in the order they happened.
    std::vector<Engine::Ref<StageStar>> collectedStars;
    std::vector<Engine::Ref<BreakableObstacle>> breakedObstacles;

    const StageInfo* info() const { return m_info.get(); }
    const StageState* state() const { return state_.get(); }
    bool isInitialized() const { return state_ != nullptr; }
    bool isCompletedOnce() const { return state_->isCompletedOnce; }
    bool isActive() const { return state_->isActive; }
    bool isSecretStage() const { return state_->isSecretStage; }
    bool isSecretRevealed() const { return state_->isSecretRevealed; }
    bool isStageLocked() const { return state_->isStageLocked; }
    std::int32_t highScore() const { return state_->highScore; }
    const std::string& id() const { return m_info->id(); }

    // Null when absent; an invalid-cast error when it is of another kind.
    template <class T>
    T* GetInfo() const {
        return As<T>(m_info.get());
    }
    template <class T>
    T* GetState() const {
        return As<T>(state_.get());
    }

    // A fresh state from the asset (or one read from JSON), then listening to the pieces.
    void Initialize(const std::optional<std::string>& stateJson = std::nullopt);
    void CompleteStage();
    void EndStage(bool success);
    // For another attempt after a loss: listens again and brings back what the last attempt took.
    void RefreshStage();
    void AddBreakableObstacleToMap(BreakableObstacle& obstacle);

    void OnDestroy() override { UnsubscribeFromEvents(); }

private:
    template <class T, class Base>
    static T* As(Base* value) {
        if (!value) return nullptr;
        if (T* typed = dynamic_cast<T*>(value)) return typed;
        throw Orvex::InvalidCastError("Unable to cast object of type '" + Engine::TypeName(typeid(*value)) +
                                      "' to type '" + Engine::TypeName<T>() + "'.");
    }

    void SubscribeOnEvents();
    void UnsubscribeFromEvents();
    void ResetStars();
    void ResetBreakableObstacles();

    void onEndOfStageTrigger(Engine::Collider* collider, StageObstacleBase& obstacle);
    void onObstacleHitTrigger(Engine::Collider* collider, StageObstacleBase& obstacle);
    void onCollectStar(Engine::Collider* collider, StageStar& sender);

    std::unique_ptr<StageState> state_;
};

}  // namespace Gravlo::Gameplay
