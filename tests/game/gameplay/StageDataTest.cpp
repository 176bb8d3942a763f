// Stage data: the asset, the per-stage state, the stored progress and its repository.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "framework/Errors.h"
#include "game/gameplay/StageInfoDefault.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StageState.h"
#include "game/gameplay/StageStateDefault.h"
#include "game/gameplay/StagesEntity.h"

namespace {

using namespace Gravlo::Gameplay;

// Each flag differs from a plain stage's, so a state that failed to copy them would show it.
// Callers that write SecretLockedInfo()->... release the asset at the end of that statement, so
// what they read later must be the state's own copy.
std::shared_ptr<StageInfoDefault> SecretLockedInfo() {
    StageInfo::Authored authored;
    authored.id = "vault";
    authored.name = "The Vault";
    authored.isSecretStage = true;
    authored.isStageLocked = true;
    authored.stageIndex = 7;
    return std::make_shared<StageInfoDefault>(authored);
}

// The base kind of asset, whose states cannot read JSON.
class PlainInfo final : public StageInfo {
public:
    PlainInfo() : StageInfo(Authored{}) {}
    // Returns the base StageState rather than a derived one, which is what makes CreateState fail
    // for this kind of asset.
    std::unique_ptr<StageState> CreateStateDefault() const override {
        return std::make_unique<StageState>(*this);
    }
};

TEST(StageState, BuiltFromAnAssetCopiesItsFlagsAndStartsCountersAtZero) {
    const auto state = SecretLockedInfo()->CreateStateDefault();
    // The returned pointer is typed as the base, so the cast is needed to see that the default
    // asset builds its own kind of state.
    EXPECT_NE(dynamic_cast<StageStateDefault*>(state.get()), nullptr);
    EXPECT_EQ(state->id, "vault");
    EXPECT_TRUE(state->isSecretStage);
    EXPECT_TRUE(state->isStageLocked);
    EXPECT_TRUE(state->isActive);
    EXPECT_FALSE(state->isSecretRevealed);
    EXPECT_FALSE(state->isCompletedOnce);
    // One sum covers three counters: with none of them negative, it is zero only if each is zero.
    EXPECT_EQ(state->highScore + state->playedTimes + state->completedTimes, 0);
}

TEST(StageState, MarkAsCompletedTwiceCountsTwoCompletionsAndNotifiesTwice) {
    const auto state = SecretLockedInfo()->CreateStateDefault();
    int notified = 0;
    // The event is shared by all states, so the handler compares addresses to make sure the sender
    // is the state that was completed.
    StageState::OnStageStateChangedEvent.Subscribe([&](StageState& changed) {
        EXPECT_EQ(&changed, state.get());
        ++notified;
    });
    state->MarkAsCompleted();
    state->MarkAsCompleted();
    EXPECT_TRUE(state->isCompletedOnce);
    // isCompletedOnce stays true after the first call, while completedTimes goes on counting: 1,
    // then 2.
    EXPECT_EQ(state->completedTimes, 2);
    EXPECT_EQ(notified, 2);
}

TEST(StageState, SetHighscoreChangesOnlyTheScoreAndNotifiesNobody) {
    const auto state = SecretLockedInfo()->CreateStateDefault();
    int notified = 0;
    StageState::OnStageStateChangedEvent.Subscribe([&](StageState&) { ++notified; });
    state->SetHighscore(42);
    EXPECT_EQ(state->highScore, 42);
    EXPECT_EQ(notified, 0);
}

TEST(StageState, DefaultKindReadsAllNineFieldsFromJson) {
    // The values disagree with the asset on purpose: id "x" against "vault", isActive false
    // against true. The counters 5, 6 and 7 differ from one another, so two swapped fields would
    // be noticed.
    const auto state = SecretLockedInfo()->CreateState(
        R"({"id":"x","isActive":false,"isSecretStage":true,"isSecretRevealed":true,"isStageLocked":true,)"
        R"("isCompletedOnce":true,"highScore":5,"playedTimes":6,"completedTimes":7})");
    // Compares the whole text, so the names and the order of the stored fields are fixed here too.
    EXPECT_EQ(
        Engine::ToJson(*state),
        R"({"id":"x","isActive":false,"isSecretStage":true,"isSecretRevealed":true,"isStageLocked":true,)"
        R"("isCompletedOnce":true,"highScore":5,"playedTimes":6,"completedTimes":7})");
}

TEST(StageState, BaseKindCannotReadJson) {
    const PlainInfo info;
    // The text is a valid empty object, so the error comes from the kind of state and not from bad
    // JSON.
    EXPECT_THROW(info.CreateState("{}"), Orvex::NotImplementedError);
    EXPECT_NO_THROW(info.CreateStateDefault());
}

TEST(StageObject, TypedAccessorsAnswerNoneOrFailOnTheWrongKind) {
    StageObject stage;
    // No asset set is an ordinary answer, a null pointer, while an asset of another kind is an
    // error and throws. Callers can therefore read null as "not set yet" and nothing else.
    EXPECT_EQ(stage.GetInfo<StageInfoDefault>(), nullptr);
    EXPECT_EQ(stage.GetState<StageStateDefault>(), nullptr);
    stage.m_info = std::make_shared<PlainInfo>();
    EXPECT_THROW(stage.GetInfo<StageInfoDefault>(), Orvex::InvalidCastError);
    // Replaces the wrong asset with one of the requested kind, and the accessor must then return
    // that same object, not a copy.
    stage.m_info = SecretLockedInfo();
    EXPECT_EQ(stage.GetInfo<StageInfoDefault>(), stage.m_info.get());
}

TEST(StagesEntity, FreshEntityIsStoredAsTwoNumbersAndNeverWithItsMap) {
    StagesEntity entity;
    // A fresh player stands on stage 1, as currentStageIndex counts from 1, and has won no level,
    // as fakeStageIndex counts from 0.
    EXPECT_EQ(entity.ToJson(), R"({"currentStageIndex":1,"fakeStageIndex":0})");
    // The map gets an entry so that leaving it out of the JSON is a real omission, not the result
    // of an empty map.
    entity.mapOfStates["stage-1"] = "{}";
    entity.currentStageIndex = 3;
    entity.fakeStageIndex = 12;
    EXPECT_EQ(entity.ToJson(), R"({"currentStageIndex":3,"fakeStageIndex":12})");
}

TEST(StageRepository, RecordsCarryTheIdVersionOneAndTheEntity) {
    StageRepository repository;
    EXPECT_EQ(repository.id(), "STAGE_REPOSITORY");
    // The default record can be asked for before any progress has been set, and it holds the JSON
    // of a fresh entity.
    const auto fresh = repository.GetRepoDataDefault();
    EXPECT_EQ(fresh.id, "STAGE_REPOSITORY");
    EXPECT_EQ(fresh.version, 1);
    EXPECT_EQ(fresh.json, R"({"currentStageIndex":1,"fakeStageIndex":0})");
    StagesEntity progress;
    progress.currentStageIndex = 4;
    progress.fakeStageIndex = 9;
    // After SetData the repository's own record must already show the new numbers: 4 and 9 instead
    // of the defaults 1 and 0.
    repository.SetData(progress);
    EXPECT_EQ(repository.GetRepoData().json, R"({"currentStageIndex":4,"fakeStageIndex":9})");
}

}  // namespace
