// The collecting bar in the real main scene: progress from won stages, collecting a full bar and drawing
// the next target.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "framework/Logging.h"
#include "framework/storage/RepoData.h"
#include "framework/storage/StorageCipher.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageStar.h"
#include "game/skins/PlayerSkinCollectingRepoEntity.h"
#include "tests/game/skins/SkinsScene.h"

using namespace Testing;
using Gravlo::Skins::Skin;
using Orvex::Architecture::Game;

namespace {

// The collecting config with the constructor's progress values and the given pairs.
std::string ConfigWithDefaults(const std::string& pairs) {
    // `pairs` is the inside of the array: JSON objects separated by commas, without the brackets.
    // The progress amounts are left out, so the built-in 0.1 for a level and 0.08 for a star
    // apply.
    return R"({"pairs": [)" + pairs + "]}";
}

// Equal weights, so no target is favoured; tests that need a certain target store one first.
constexpr const char* kAllLockedPairs =
    R"({"skinId": "bskin_coral", "chanceWeight": 1}, {"skinId": "bskin_sky", "chanceWeight": 1},)"
    R"({"skinId": "bskin_gold", "chanceWeight": 1})";

// A plain-JSON record; the store falls back to the text when it does not decrypt.
void StoreProgress(const std::string& target, float progress) {
    // Call this before Start, so that the scene finds the record when it loads.
    Orvex::Architecture::StorageSystem::RepoData record;
    record.id = Gravlo::Skins::PlayerSkinCollectingRepository::ID;
    record.version = 1;
    record.json = Gravlo::Skins::PlayerSkinCollectingRepoEntity(target).ToJson();
    // Swaps the fresh entity's zero progress for the wanted one in the text: 0.95 turns ":0}" into
    // ":0.950000}". This needs the progress to be the last field. If the pattern is not found,
    // replace throws and the test fails at once.
    record.json.replace(record.json.find(":0}"), 3, ":" + std::to_string(progress) + "}");
    Engine::KeyValueStore::SetString(record.id, Engine::ToJson(record));
}

Gravlo::Gameplay::StageObject& Stage() {
    return *Game::GetInteractor<Gravlo::Gameplay::StageInteractor>()->currentStage;
}
Gravlo::Gameplay::BallObject& Ball() {
    return *Engine::Scene::Active().FindFirst<Gravlo::Gameplay::BallObject>();
}
Gravlo::Gameplay::SceneController& Controller() {
    return *Game::GetSceneManager<Gravlo::Architecture::SceneManagerGravlo>()->sceneController;
}

// Wins the live stage as the ball's contacts would, with `stars` stars collected first.
void WinStage(int stars) {
    // The stars come before the end of the stage, because the win counts what has been collected
    // by then. A failed assertion leaves only this helper, not the calling test, and needs the
    // void return type.
    std::vector<Gravlo::Gameplay::StageStar*> found;
    Stage().node().GetComponentsInChildren(found);
    ASSERT_GE(static_cast<int>(found.size()), stars);
    for (int i = 0; i < stars; ++i) found[static_cast<std::size_t>(i)]->OnBallTrigerred(Ball());
    Stage().endOfStage->OnBallTrigerred(Ball());
}

class SkinCollecting : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, so that a test can store a record or choose its
    // pairs first. The config is written before the scene starts and reads it. The subscription
    // can only follow the start, so a target drawn while starting is not in `drawn`.
    void Start(const std::string& pairs = kAllLockedPairs) {
        content.WriteSkinFile("PlayerSkinsCollectingConfig.json", ConfigWithDefaults(pairs));
        Orvex::Tools::Logging::SetSink([this](const std::string& line) { logged.push_back(line); });
        ASSERT_TRUE(StartMainScene(content.folder()));
        Collecting().OnNextCollectingSkinSelectedEvent.Subscribe(
            [this](Skin& skin) { drawn.push_back(skin.info().id()); });
    }
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { Orvex::Tools::Logging::SetSink(nullptr); }

    // Leaves a single locked skin at most: `keptLocked` is not touched, so it stays owned if it
    // already was.
    static void UnlockAllBut(const std::string& keptLocked) {
        for (Skin* skin : Skins().GetSkinsList())
            if (skin->info().id() != keptLocked && !skin->state().isUnlocked) Skins().UnlockSkin(*skin);
    }

    ContentCopy content;
    std::vector<std::string> drawn;
    std::vector<std::string> logged;
};

TEST_F(SkinCollecting, AWinWithTwoStarsAddsTheLevelAndTwoStarsInSinglePrecision) {
    Start();
    ASSERT_FLOAT_EQ(Collecting().progressNormalized(), 0);
    const std::string target = Collecting().collectingSkin().info().id();
    WinStage(2);

    // Volatile makes the compiler do this sum at run time from values stored as floats. The
    // result, 0.1 + 0.08 × 2 = 0.26, is then compared exactly, without a tolerance.
    volatile float forLevel = 0.1f;
    volatile float forStar = 0.08f;
    const float expected = forLevel + forStar * 2.0f;
    EXPECT_EQ(Collecting().progressNormalized(), expected);
    EXPECT_EQ(Collecting().collectedSkin(), nullptr);
    EXPECT_EQ(Collecting().collectingSkin().info().id(), target);
    EXPECT_EQ(Collecting().progressNormalizedOld, 0.0f)
        << "the win popup animates from the value at stage creation";
    // The first target was drawn during the start, before the subscription, so an empty list means
    // that the win drew no other.
    EXPECT_TRUE(drawn.empty());
    ASSERT_FALSE(logged.empty());
    // With 0 as the position, rfind only tries the start of the line, so this is a prefix test and
    // further digits after 0.26 are allowed.
    EXPECT_EQ(logged.back().rfind("Progress added. Skin: " + target + ", progress: 0.26", 0), 0u)
        << logged.back();
}

TEST_F(SkinCollecting, AFullBarCollectsTheTargetAndCarriesTheRestToANewLockedTarget) {
    // The win adds 0.1 for the level: 0.95 + 0.1 = 1.05, which fills the bar and carries 0.05
    // over.
    StoreProgress("bskin_coral", 0.95f);
    Start();
    WinStage(0);

    ASSERT_NE(Collecting().collectedSkin(), nullptr);
    EXPECT_EQ(Collecting().collectedSkin()->info().id(), "bskin_coral");
    const Skin& next = Collecting().collectingSkin();
    EXPECT_NE(next.info().id(), "bskin_coral");
    EXPECT_FALSE(next.state().isUnlocked);
    EXPECT_EQ(drawn, std::vector<std::string>{next.info().id()});
    volatile float stored = 0.95f;
    volatile float forLevel = 0.1f;
    // The order of the additions matters for an exact match, as each step rounds to a float.
    EXPECT_EQ(Collecting().progressNormalized(), stored + forLevel - 1.0f);
    EXPECT_NEAR(Collecting().progressNormalized(), 0.05f, 1e-6f);

    // The next stage forgets the collected skin and starts its bar from the carried value.
    Controller().NextStage();
    EXPECT_EQ(Collecting().collectedSkin(), nullptr);
    EXPECT_EQ(Collecting().progressNormalizedOld, Collecting().progressNormalized());
}

TEST_F(SkinCollecting, AWinWorthSeveralBarsCollectsOneSkinAndCarriesAtMostAFullBar) {
    // Start would write a config without the progress amounts, so this test writes its own and
    // starts the scene itself. Nothing is subscribed here, so `drawn` stays empty.
    content.WriteSkinFile("PlayerSkinsCollectingConfig.json",
                          R"({"progressForLevel": 1, "progressForOneStar": 1, "pairs": [)" +
                              std::string(kAllLockedPairs) + "]}");
    Orvex::Tools::Logging::SetSink([this](const std::string& line) { logged.push_back(line); });
    ASSERT_TRUE(StartMainScene(content.folder()));
    WinStage(2);  // 3 bars' worth
    ASSERT_NE(Collecting().collectedSkin(), nullptr);
    // Three bars less the one collected would leave 2, which is cut to 1.
    EXPECT_EQ(Collecting().progressNormalized(), 1.0f) << "the stored progress stays within a full bar";
}

TEST_F(SkinCollecting, TheOnlyLockedTargetIsCollectedAgainWithTheBarKeptWhereItWas) {
    StoreProgress("bskin_coral", 0.95f);
    Start();
    // With all other skins owned there is no new target to draw when the bar fills.
    UnlockAllBut("bskin_coral");

    for (int win = 1; win <= 2; ++win) {
        SCOPED_TRACE(win);
        WinStage(0);
        ASSERT_NE(Collecting().collectedSkin(), nullptr);
        EXPECT_EQ(Collecting().collectedSkin()->info().id(), "bskin_coral");
        EXPECT_EQ(Collecting().collectingSkin().info().id(), "bskin_coral");
        // 0.95 + 0.1 fills the bar, yet with no other target the progress stays at 0.95 and is not
        // carried over as 0.05. The second win therefore starts from the same state.
        EXPECT_EQ(Collecting().progressNormalized(), 0.95f);
        // Brings a new live stage for the next win and clears the collected skin, so each pass
        // checks its own win.
        Controller().NextStage();
    }
    EXPECT_TRUE(drawn.empty());
}

// Once the last locked target has been taken every skin is owned: a win collects nothing, draws nothing
// and leaves the bar full, however many wins follow.
TEST_F(SkinCollecting, OnceEverySkinIsOwnedAWinCollectsNothingAndTheBarStaysFull) {
    StoreProgress("bskin_coral", 0.95f);
    Start();
    UnlockAllBut("bskin_coral");
    Skins().UnlockSkin(Skins().GetSkin("bskin_coral"));

    for (int win = 1; win <= 2; ++win) {
        SCOPED_TRACE(win);
        // One star, then two, so the wins are worth 0.18 and 0.26. From 0.95 both go past a full
        // bar, and the progress is held at exactly 1.
        WinStage(win);
        EXPECT_EQ(Collecting().collectedSkin(), nullptr);
        EXPECT_EQ(Collecting().progressNormalized(), 1.0f);
        Controller().NextStage();
    }
    EXPECT_TRUE(drawn.empty());
}

TEST_F(SkinCollecting, RandomizingDrawsAnotherLockedSkinAndKeepsTheProgress) {
    StoreProgress("bskin_coral", 0.4f);
    Start();
    Collecting().RandomizeCollectingSkin();
    const std::string next = Collecting().collectingSkin().info().id();
    EXPECT_NE(next, "bskin_coral");
    EXPECT_EQ(drawn, std::vector<std::string>{next});
    EXPECT_EQ(Collecting().progressNormalized(), 0.4f);

    // With no other locked skin nothing changes.
    UnlockAllBut(next);
    // The current target is now the only locked skin, so the draw finds no candidate and raises no
    // event; `drawn` keeps its single entry.
    Collecting().RandomizeCollectingSkin();
    EXPECT_EQ(Collecting().collectingSkin().info().id(), next);
    EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(SkinCollecting, TheDrawSkipsUnlockedSkinsAndTheTargetWhateverTheirWeights) {
    // Only sky is a candidate once coral is the target, even with a weight of 0.
    StoreProgress("bskin_coral", 0);
    Start(
        R"({"skinId": "bskin_default", "chanceWeight": 100}, {"skinId": "bskin_coral", "chanceWeight": 100},)"
        R"({"skinId": "bskin_sky", "chanceWeight": 0})");
    // Repeated because the draw is random: if the owned default skin or the target took part,
    // their weights of 100 would show.
    for (int draw = 0; draw < 3; ++draw) {
        const auto info = CollectingRepo().TryGetRandomLockedSkinInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->id(), "bskin_sky");
    }
    Skins().UnlockSkin(Skins().GetSkin("bskin_sky"));
    // With no candidate left the result is null; the draw does not fall back on the target,
    // although it is still locked.
    EXPECT_EQ(CollectingRepo().TryGetRandomLockedSkinInfo(), nullptr);
}

TEST_F(SkinCollecting, AFirstStartDrawsOverEveryPairEvenAnUnlockedSkin) {
    // The only pair is a skin the player owns, so there is no locked one to replace it and it
    // stays the target.
    Start(R"({"skinId": "bskin_mint", "chanceWeight": 1})");
    EXPECT_EQ(Collecting().collectingSkin().info().id(), "bskin_mint");
    EXPECT_TRUE(Collecting().collectingSkin().state().isUnlocked);
    EXPECT_EQ(Collecting().progressNormalized(), 0.0f);
}

TEST_F(SkinCollecting, AnOwnedTargetIsNeverOfferedAndGivesWayToALockedOneKeepingTheProgress) {
    const std::string pairs =
        R"({"skinId": "bskin_mint", "chanceWeight": 1000}, {"skinId": "bskin_coral", "chanceWeight": 1})";
    // Runs a whole start, so a second call needs the runtime reset first.
    const auto startsCollectingCoral = [&](const char* what) {
        SCOPED_TRACE(what);
        Start(pairs);
        EXPECT_EQ(Collecting().collectingSkin().info().id(), "bskin_coral");
        EXPECT_FALSE(Collecting().collectingSkin().state().isUnlocked);
    };
    // A first start draws over every pair, so almost surely the owned mint.
    startsCollectingCoral("first start");
    EXPECT_EQ(Collecting().progressNormalized(), 0.0f);

    // A save cut short after the unlock: the stored target is a skin the player owns.
    Engine::Runtime::Reset();
    // Written between the reset and the second start, which reads it as the saved game.
    StoreProgress("bskin_mint", 0.5f);
    startsCollectingCoral("stored owned target");
    EXPECT_EQ(Collecting().progressNormalized(), 0.5f);
    WinStage(3);  // 0.5 + 0.1 + 3 × 0.08 fills no bar; the next one does
    Controller().NextStage();
    // 0.5 + 0.34 = 0.84 after the first win, and another 0.34 makes 1.18, enough to collect coral.
    WinStage(3);
    ASSERT_NE(Collecting().collectedSkin(), nullptr);
    EXPECT_EQ(Collecting().collectedSkin()->info().id(), "bskin_coral");
}

TEST_F(SkinCollecting, ProgressReachesStorageWithTheNextSaveOnly) {
    Start();
    WinStage(1);
    // The entity is stored as a JSON string inside the record's JSON, so the quotes in the
    // decrypted text are escaped and the patterns below contain backslashes.
    const auto stored = [] {
        const std::string text =
            Engine::KeyValueStore::GetString(Gravlo::Skins::PlayerSkinCollectingRepository::ID);
        return Orvex::Architecture::StorageSystem::StorageCipher::Decrypt(text);
    };
    // The win has only changed the progress in memory. The closing brace in the pattern keeps 0
    // from matching 0.18.
    EXPECT_NE(stored().find(R"(\"progressNormalized\":0})"), std::string::npos) << stored();
    Game::SaveGame();
    EXPECT_NE(stored().find(R"(\"progressNormalized\":0.18})"), std::string::npos) << stored();
}

}  // namespace
