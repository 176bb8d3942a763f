// The stage flow on the real main scene: pieces touched by the ball, the end of a stage, progress
// and restarts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/VibroSettings.h"
#include "content/Content.h"
#include "engine/BoxCollider.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "framework/Game.h"
#include "framework/storage/Storage.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/BallTestScene.h"
#include "game/gameplay/BreakableObstacle.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageManager.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageObstacleTrigger.h"
#include "game/gameplay/StageObstacleWithFx.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StageStar.h"
#include "game/gameplay/StarsInteractor.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/engine/FailingKeyValueStore.h"
#include "support/engine/FixtureContent.h"

namespace {

using namespace Gravlo::Gameplay;
using Orvex::Architecture::Game;

// Runs the stage through real contacts: a test moves the ball onto a piece, steps the physics once
// and looks at the events, sounds, logs and progress that follow. Each test starts after a
// complete launch with the recordings emptied.
class StageFlow : public Testing::BallTestScene {
protected:
    void SetUp() override {
        BallTestScene::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // stop by itself before it uses a game that did not start.
        if (HasFatalFailure()) return;
        stages = Game::GetInteractor<StageInteractor>();
        ball = Engine::Scene::Active().FindFirst<BallObject>();
        ASSERT_NE(ball, nullptr);
        // Has to be read before ClearCapture below, which throws away the lines of the launch.
        interactorLoadedLogged = Engine::Log::Contains(Engine::Log::Level::Info, "STAGE INTERACTOR LOADED");
        // From here on the recorded sounds, vibrations and log lines belong to the test's own
        // actions.
        platform->Clear();
        Engine::Log::ClearCapture();
    }
    // A fresh launch, for each row of a table.
    void Relaunch() {
        // gtest calls SetUp once per test, so a table row has to tear down the runtime and call it
        // again. SetUp refreshes `stages` and `ball`, but references to pieces and traces must be
        // taken after this call, since they belong to one launch.
        Engine::Runtime::Reset();
        Engine::Log::SetEcho(false);
        SetUp();
    }

    // One frame holding exactly one physics step.
    static void Step() { Engine::Runtime::Tick(Engine::Time::fixedDeltaTime()); }

    // There is no current stage between the frame of a win and StartNextStage, so anything needed
    // from a won stage must be read before the touch.
    StageObject& stage() const { return *stages->currentStage; }

    template <class Piece>
    Piece& FirstPiece() const {
        auto* piece = stage().node().GetComponentInChildren<Piece>();
        // ASSERT macros work only in functions returning void. An exception fails the test
        // instead, with a message that names the missing piece.
        if (!piece) throw std::runtime_error("the first stage has no " + Engine::TypeName<Piece>());
        return *piece;
    }
    // The ball is put where the piece's trigger volume is; the next physics step reports the contact.
    void TouchWithBall(const Engine::Component& piece) {
        // Piece kinds nest their collider at different depths. The paths are tried in order and
        // the first one found is kept, so a piece needs a node at one of the three.
        const Engine::Node* volume = nullptr;
        for (const char* path : {"Pivot/Body/Collider", "Pivot/Collider", "Collider"})
            if (!volume) volume = piece.node().Find(path);
        // It is the ballObject that moves, not the node that carries the BallObject component.
        ball->ballObject->transform().SetPosition(volume->transform().position());
        Step();
    }
    // A static hazard added to the live stage after its other pieces, so it reports its contacts last.
    StageObstacle& AddHazardAt(Engine::Vec3 position) {
        Engine::Node& node = stage().node().AddChild("Obstacle");
        node.transform().SetPosition(position);
        auto& hazard = node.AddComponent<StageObstacle>();
        Engine::Node& volume = node.AddChild("Collider");
        // The collider is a trigger, and the component that forwards its contacts sits on the same
        // node, one level below the hazard it reports for.
        volume.AddComponent<Engine::BoxCollider>().SetTrigger(true);
        volume.AddComponent<StageObstacleTrigger>();
        return hazard;
    }
    std::vector<std::string> Sounds() const { return platform->audio().playedNames(); }
    // Refers to the live entity, which changes with the next win. Take a copy to compare before
    // and after.
    const StagesEntity& progress() const { return *Game::GetRepository<StageRepository>()->repoEntity(); }

    StageInteractor* stages = nullptr;
    BallObject* ball = nullptr;
    bool interactorLoadedLogged = false;
};

// Records the stage object's and the interactor's announcements in the order they come. The interactor
// subscribed to the end event at start-up, so its completed or defeated event comes inside the end
// event, before this trace's own end line.
struct EndTrace {
    std::vector<std::string> lines;
    // The handlers keep this object's address, so it must stay in place while events can be
    // raised. It records from its construction on: make it before the action to be traced, and
    // after a Relaunch, because the last four events belong to the interactor passed in.
    explicit EndTrace(StageInteractor& stages) {
        StageObject::OnStageEndWithWinEvent.Subscribe([this](StageObject&) { lines.push_back("win"); });
        StageObject::OnStageEndWithLooseEvent.Subscribe([this](StageObject&) { lines.push_back("loose"); });
        StageObject::OnStageEndEvent.Subscribe(
            [this](StageObject&, bool success) { lines.push_back(success ? "end success" : "end failure"); });
        stages.OnStageCreatedEvent.Subscribe([this](StageObject&) { lines.push_back("created"); });
        stages.OnStageStartedEvent.Subscribe([this](StageObject&) { lines.push_back("started"); });
        stages.OnStageCompletedEvent.Subscribe([this](StageObject&) { lines.push_back("completed"); });
        stages.OnStageDefeatedEvent.Subscribe([this](StageObject&) { lines.push_back("defeated"); });
    }
};

TEST_F(StageFlow, FirstLaunchBuildsStageOneUnderTheContainerWithTheBall) {
    ASSERT_TRUE(stages->currentStage);
    EXPECT_EQ(stage().info()->stageIndex(), 1);
    // The two numbers start apart: the catalogue counts stages from 1, while the level count is 0
    // until the first win.
    EXPECT_EQ(stages->lastUnlockedLevelIndex, 0);
    EXPECT_EQ(stage().node().parent(), StageManager::instance()->container.get());
    EXPECT_EQ(stage().ball.get(), ball);
    EXPECT_TRUE(stage().isInitialized());
    EXPECT_TRUE(interactorLoadedLogged);
}

TEST_F(StageFlow, StarIsCountedBeforeItIsHiddenAndRecordedWithItsColliderOff) {
    StageStar& star = FirstPiece<StageStar>();
    auto* starsInteractor = Game::GetInteractor<StarsInteractor>();
    // Starts as false, so the check further down also fails if the count was never announced.
    bool modelShownWhenCounted = false;
    starsInteractor->OnStarCountChangedEvent.Subscribe(
        [&] { modelShownWhenCounted = star.modelContainer->activeSelf(); });

    TouchWithBall(star);

    EXPECT_EQ(starsInteractor->starsCollected, 1);
    EXPECT_TRUE(modelShownWhenCounted);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(stage().collectedStars.size(), 1u);
    EXPECT_EQ(stage().collectedStars[0], &star);
    // With its collider off, the star cannot be collected a second time while the ball is still
    // inside it.
    EXPECT_FALSE(star.colliderContainer->activeSelf());
    EXPECT_FALSE(star.modelContainer->activeSelf());
    EXPECT_TRUE(star.fxContainer->activeSelf());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Star"});
}

TEST_F(StageFlow, BreakableShattersVibratingOnlyWhenVibrationIsOnAndTheStageGoesOn) {
    for (const bool vibration : {true, false}) {
        SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
        // Gives each row its own unbroken obstacle and empty recordings; without it the second row
        // would also count the first row's sound and vibration.
        Relaunch();
        App::Settings::VibroSettings::SetActive(vibration);
        EndTrace trace(*stages);
        BreakableObstacle& obstacle = FirstPiece<BreakableObstacle>();

        TouchWithBall(obstacle);

        EXPECT_EQ(platform->device().vibrationCount(), vibration ? 1u : 0u);
        EXPECT_TRUE(obstacle.fxContainer->activeSelf());
        EXPECT_FALSE(obstacle.modelContainer->activeSelf());
        EXPECT_FALSE(obstacle.colliderContainer->activeSelf());
        EXPECT_EQ(Sounds(), std::vector<std::string>{"Break"});
        ASSERT_EQ(stage().breakedObstacles.size(), 1u);
        EXPECT_EQ(stage().breakedObstacles[0], &obstacle);
        // No end event of either kind was raised, so breaking an obstacle neither wins nor loses
        // the stage.
        EXPECT_EQ(trace.lines, std::vector<std::string>{});
    }
}

TEST_F(StageFlow, HazardsEndTheStageAsALossWithSoundEffectAndLogBeforeTheEndEvent) {
    // The piece is looked up when the lambda runs, after the row's Relaunch, so it belongs to the
    // stage now in play and not to the one before.
    const auto touchStatic = [this] { TouchWithBall(FirstPiece<StageObstacle>()); };
    const auto touchMoving = [this] { TouchWithBall(FirstPiece<MovingObstacle>()); };
    // Two lambdas have two different types. Wrapping both in std::function gives the pairs one
    // common type, which the list needs.
    for (const auto& [name, touch] : {std::pair{"static", std::function<void()>(touchStatic)},
                                      std::pair{"moving", std::function<void()>(touchMoving)}}) {
        SCOPED_TRACE(name);
        Relaunch();
        EndTrace trace(*stages);
        // A copy on purpose: a reference would follow the live entity, and the comparison below
        // could not fail.
        const StagesEntity before = progress();

        touch();

        EXPECT_EQ(Sounds(), std::vector<std::string>{"Death"});
        EXPECT_TRUE(ball->ballFailFx->activeSelf());
        EXPECT_TRUE(
            Engine::Log::Contains(Engine::Log::Level::Info, "YOU LOOOSE, YOU GET NOTHING! NOTHING!!!!"));
        EXPECT_EQ(trace.lines, (std::vector<std::string>{"loose", "defeated", "end failure"}));
        // A loss moves neither the stage index nor the level count, so the restart plays the same
        // stage.
        EXPECT_EQ(progress().ToJson(), before.ToJson());
        EXPECT_TRUE(stages->currentStage);  // a lost stage stays for the restart
    }
}

TEST_F(StageFlow, EndTriggerCompletesTheStageAndSavesProgressBeforeCompletionListeners) {
    EndTrace trace(*stages);
    StagesEntity seenByListener;
    // -1 is a count no state reaches, so it would show that the completion listener never ran.
    int completedTimesSeen = -1;
    // Progress is copied inside the event, since reading it after the touch could not tell whether
    // it was moved before or after the listeners were told.
    stages->OnStageCompletedEvent.Subscribe([&](StageObject& won) {
        seenByListener = progress();
        completedTimesSeen = won.state()->completedTimes;
    });
    // Read before the touch, because the won stage is gone when the log is checked.
    const std::string name = stage().info()->GetName();

    TouchWithBall(FirstPiece<EndOfStage>());

    EXPECT_TRUE(Engine::Log::Contains(Engine::Log::Level::Info, "STAGE " + name + " IS COMPLETED"));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"win", "completed", "end success"}));
    // One win moves both numbers by one: the stage from 1 to 2 and the level count from 0 to 1.
    EXPECT_EQ(seenByListener.currentStageIndex, 2);
    EXPECT_EQ(seenByListener.fakeStageIndex, 1);
    EXPECT_EQ(completedTimesSeen, 1);
    EXPECT_EQ(stages->lastUnlockedLevelIndex, 0);  // still the won stage's value
    EXPECT_FALSE(stages->currentStage);            // destroyed at the end of that frame
}

TEST_F(StageFlow, AWinWhoseSaveFailsGoesOnAsAfterASaveAndTheNextWinSaves) {
    // Put in place after the launch, so the failure hits the save made by the win and not the
    // start of the game.
    Testing::FailingKeyValueStore& store = Testing::FailingKeyValueStore::Install();
    store.failWrites = true;
    EndTrace trace(*stages);

    TouchWithBall(FirstPiece<EndOfStage>());

    EXPECT_EQ(trace.lines, (std::vector<std::string>{"win", "completed", "end success"}));
    EXPECT_FALSE(stages->currentStage);
    // The progress in memory has moved on although nothing was written, and that lets the player
    // continue with stage 2 in this session.
    EXPECT_EQ(progress().fakeStageIndex, 1);
    EXPECT_FALSE(Engine::KeyValueStore::HasKey(StageRepository::ID));
    const auto& lines = Engine::Log::captured();
    // Counts the matching lines rather than just looking for one: a failed save must be logged
    // once, not repeatedly.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Engine::Log::Line& line) {
                                return line.level == Engine::Log::Level::Error &&
                                       line.text.find("the game was not saved") != std::string::npos;
                            }),
              1);

    store.failWrites = false;
    // Stage 2 can come only from the progress in memory here, as the store still holds no record.
    stages->StartNextStage();
    EXPECT_EQ(stage().info()->stageIndex(), 2);
    TouchWithBall(FirstPiece<EndOfStage>());
    // Three lines from the first win, two for the new stage and three from the second win make 8.
    EXPECT_EQ(trace.lines.size(), 8u);  // created, started, then the second win's three
    ASSERT_TRUE(Engine::KeyValueStore::HasKey(StageRepository::ID));
    // The fixture's catalogue has two stages: the second win goes round to stage 1.
    EXPECT_EQ(Game::GetRepository<StageRepository>()->GetRepoData().json,
              R"({"currentStageIndex":1,"fakeStageIndex":2})");
    // Asks the storage for the record as well as the repository, so the second save is known to
    // have got past the repository's own copy.
    EXPECT_EQ(Orvex::Architecture::StorageSystem::Storage::GetRepoData(StageRepository::ID, {}).json,
              R"({"currentStageIndex":1,"fakeStageIndex":2})");
}

TEST_F(StageFlow, AHazardTouchedInTheSameStepAsTheEndChangesNothing) {
    EndOfStage& end = FirstPiece<EndOfStage>();
    // Both triggers now overlap the ball in a single physics step. The end reports first and
    // settles the result, and the hazard's later contact has to be ignored.
    AddHazardAt(end.node().transform().position());
    EndTrace trace(*stages);

    TouchWithBall(end);

    EXPECT_EQ(trace.lines, (std::vector<std::string>{"win", "completed", "end success"}));
    // Neither the death sound, the fail effect nor the log line may appear, so the late contact
    // must be stopped before its side effects and not just before the end event.
    EXPECT_EQ(Sounds(), std::vector<std::string>{});
    EXPECT_FALSE(ball->ballFailFx->activeSelf());
    EXPECT_FALSE(Engine::Log::Contains(Engine::Log::Level::Info, "YOU LOOOSE, YOU GET NOTHING! NOTHING!!!!"));
}

TEST_F(StageFlow, WinningTheLastStageWrapsToStageOneWhileTheLevelCountGoesOn) {
    // The count is taken from the catalogue, so the test holds for other sizes too. With the
    // fixture's two stages it makes three wins, plays 1, 2, 1, and finishes with currentStageIndex
    // 2 and fakeStageIndex 3.
    const int count = static_cast<int>(StageManager::instance()->stagesMap.size());
    std::vector<int> played;
    // Runs count + 1 times: the extra round is the one played after the wrap.
    for (int win = 0; win <= count; ++win) {
        played.push_back(stage().info()->stageIndex());
        // The level shown is the number of wins so far. It does not go back to 0 when the stage
        // index wraps to 1.
        EXPECT_EQ(stages->lastUnlockedLevelIndex, win);
        TouchWithBall(FirstPiece<EndOfStage>());
        stages->StartNextStage();
    }
    std::vector<int> expected;
    for (int index = 1; index <= count; ++index) expected.push_back(index);
    expected.push_back(1);
    EXPECT_EQ(played, expected);
    EXPECT_EQ(progress().currentStageIndex, 2);
    EXPECT_EQ(progress().fakeStageIndex, count + 1);
}

TEST_F(StageFlow, RestartBringsBackStarsAndBreakablesAndRaisesOnlyTheStartedEvent) {
    StageStar& star = FirstPiece<StageStar>();
    BreakableObstacle& obstacle = FirstPiece<BreakableObstacle>();
    TouchWithBall(star);
    TouchWithBall(obstacle);
    // Loses the stage, so the restart is tested from an ended stage with one star taken and one
    // obstacle broken.
    TouchWithBall(FirstPiece<MovingObstacle>());
    // Made after the touches, so the loss is not in it and the first line recorded is the
    // restart's.
    EndTrace trace(*stages);

    // Resets the same stage object instead of building a new one: "created" is not raised, and the
    // references to the star and the obstacle stay usable below.
    stages->RefreshStage();

    EXPECT_EQ(trace.lines, std::vector<std::string>{"started"});
    EXPECT_TRUE(stage().collectedStars.empty());
    EXPECT_TRUE(stage().breakedObstacles.empty());
    // The two pieces have different types, and the casts to their shared base let one list hold
    // both pointers.
    for (const StageObstacleWithFx* piece :
         {static_cast<StageObstacleWithFx*>(&star), static_cast<StageObstacleWithFx*>(&obstacle)}) {
        EXPECT_TRUE(piece->modelContainer->activeSelf());
        EXPECT_TRUE(piece->colliderContainer->activeSelf());
        EXPECT_FALSE(piece->fxContainer->activeSelf());
    }
    TouchWithBall(star);  // collectable again
    EXPECT_EQ(stage().collectedStars.size(), 1u);
    // An ended stage ignores further contacts, so the restart has to lift that as well, or the
    // second loss would raise nothing.
    TouchWithBall(FirstPiece<StageObstacle>());  // and the stage can be lost again
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"started", "loose", "defeated", "end failure"}));
}

TEST_F(StageFlow, SavedIndexPastTheCatalogueFallsBackToTheFirstStage) {
    const StageManager& manager = *StageManager::instance();
    const int count = static_cast<int>(manager.stagesMap.size());
    // Works on a copy and hands it over with SetData, the way progress normally enters the
    // repository.
    StagesEntity shrunk = progress();
    // With two stages this stores index 5, as a save would if it came from a longer catalogue.
    shrunk.currentStageIndex = count + 3;
    Game::GetRepository<StageRepository>()->SetData(shrunk);

    // Both lookups have to fall back alike, otherwise the stage being played and the one started
    // next could disagree.
    EXPECT_EQ(manager.GetNextStage(), manager.stagesMap.front()->stageObject());
    EXPECT_EQ(manager.GetCurrentStage(), manager.stagesMap.front()->stageObject());
    EXPECT_TRUE(Engine::Log::Contains(
        Engine::Log::Level::Error, "StageManager: no catalogue stage has index " + std::to_string(count + 3) +
                                       "; playing the first stage of the catalogue"));
}

}  // namespace
