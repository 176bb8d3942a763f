/*
 * Holds what is known of one stage while the game runs: flags, a score and counters, seeded from a
 * StageInfo or left at their defaults. Derived kinds change the behaviour by overriding the
 * virtual methods. The fields are public, and writing one directly notifies nobody.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Event.h"
#include "engine/JsonField.h"

namespace Gravlo::Gameplay {

class StageInfo;

// The in-memory state of one live stage object; never stored.
class StageState {
public:
    using StageStateChangedHandler = Engine::StaticEvent<StageState&>;
    // Static, so one subscription hears every stage's state; the argument tells which one changed.
    static inline StageStateChangedHandler OnStageStateChangedEvent;

    std::string id;
    bool isActive = true;
    bool isSecretStage = false;
    bool isSecretRevealed = false;
    bool isStageLocked = false;
    bool isCompletedOnce = false;
    std::int32_t highScore = 0;
    std::int32_t playedTimes = 0;
    std::int32_t completedTimes = 0;

    // A blank record, for the JSON reader.
    StageState() = default;
    // Takes over the id and the secret and locked flags; the other fields keep the defaults above.
    explicit StageState(const StageInfo& info);
    // Applies SetState, which the base kind does not implement.
    explicit StageState(const std::string& stateJson);
    StageState(const StageState&) = default;
    StageState& operator=(const StageState&) = default;
    virtual ~StageState() = default;

    virtual void SetState(const std::string& stateJson);
    virtual void MarkAsCompleted();
    virtual void SetHighscore(std::int32_t score);

    // Lists this class's fields only, so a derived kind that adds some needs a list of its own for
    // them.
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("id", &StageState::id),
                               Engine::JsonField("isActive", &StageState::isActive),
                               Engine::JsonField("isSecretStage", &StageState::isSecretStage),
                               Engine::JsonField("isSecretRevealed", &StageState::isSecretRevealed),
                               Engine::JsonField("isStageLocked", &StageState::isStageLocked),
                               Engine::JsonField("isCompletedOnce", &StageState::isCompletedOnce),
                               Engine::JsonField("highScore", &StageState::highScore),
                               Engine::JsonField("playedTimes", &StageState::playedTimes),
                               Engine::JsonField("completedTimes", &StageState::completedTimes));
    }

protected:
    // Protected so that an override of MarkAsCompleted can still announce its change; one that
    // skips both this and the base method leaves subscribers unaware.
    void NotifyAboutStateChanged();
};

}  // namespace Gravlo::Gameplay
