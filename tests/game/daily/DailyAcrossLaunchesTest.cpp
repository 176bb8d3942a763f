// The daily record is the player's across launches: the streak and the stars of each daily stage won
// are read back from the save by the next start, on the next day or after the clock went back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/stages/DailyStages.h"
#include "engine/KeyValueStore.h"
#include "engine/KeyValueStoreSqlite.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "framework/Game.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/daily/CivilDate.h"
#include "game/daily/DailyClock.h"
#include "game/daily/DailyRecord.h"
#include "game/daily/DailyRepository.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StarsInteractor.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/engine/TemporaryFolder.h"

namespace {

using Gravlo::Daily::CivilDate;
using Orvex::Architecture::Game;

constexpr float kLaunchFrame = 1.0f / 60;

class DailyAcrossLaunches : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::Runtime::Reset();
        Gravlo::Daily::DailyClock::SetToday(std::nullopt);
    }

    // A start of the game on `date` over the save in the test's folder, as a new process would.
    void Launch(const char* date) {
        Engine::Runtime::Reset();
        Platform::Headless::HeadlessPlatform::Install();
        Engine::KeyValueStore::Use(std::make_unique<Engine::KeyValueStoreSqlite>(folder_.path() / "save.db"));
        Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
        const CivilDate today = *CivilDate::Parse(date);
        Gravlo::Daily::DailyClock::SetToday(today);
        Gravlo::Content::RegisterDailyStage(today);
        Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
        for (int frame = 0; frame < 240 && Game::state() != Orvex::Architecture::State::Initialized; ++frame)
            Engine::Runtime::Tick(kLaunchFrame);
        ASSERT_EQ(Game::state(), Orvex::Architecture::State::Initialized)
            << "the game did not start on " << date;
    }

    // Plays today's daily stage and wins it with `stars` stars, as the ball's contacts would.
    static void WinTodaysStage(int stars) {
        auto& controller =
            *Game::GetSceneManager<Gravlo::Architecture::SceneManagerGravlo>()->sceneController;
        ASSERT_TRUE(controller.StartDailyStage());
        auto& flow = *Game::GetInteractor<Gravlo::Gameplay::StageInteractor>();
        ASSERT_TRUE(flow.isPlayingDaily());
        Game::GetInteractor<Gravlo::Gameplay::StarsInteractor>()->starsCollected = stars;
        flow.currentStage->endOfStage->OnBallTrigerred(
            *Engine::Scene::Active().FindFirst<Gravlo::Gameplay::BallObject>());
        Engine::Runtime::Tick(kLaunchFrame);
    }

    static const Gravlo::Daily::DailyEntity& Record() {
        return *Game::GetRepository<Gravlo::Daily::DailyRepository>()->repoEntity();
    }

    Testing::TemporaryFolder folder_{"gravlo-daily-launches"};
};

TEST_F(DailyAcrossLaunches, TheStreakAndEachDaysStarsAreReadBackByTheNextStart) {
    Launch("2027-05-01");
    WinTodaysStage(2);
    Launch("2027-05-02");
    EXPECT_EQ(Gravlo::Daily::DailyRecord::CurrentStreak(Record(), *CivilDate::Parse("2027-05-02")), 1)
        << "yesterday's win keeps the streak standing";
    WinTodaysStage(3);

    Launch("2027-05-02");  // the same day again
    EXPECT_EQ(Record().streak, 2);
    EXPECT_EQ(Gravlo::Daily::DailyRecord::BestStars(Record(), *CivilDate::Parse("2027-05-01")), 2);
    EXPECT_EQ(Gravlo::Daily::DailyRecord::BestStars(Record(), *CivilDate::Parse("2027-05-02")), 3);

    Launch("2027-04-20");  // the clock set back: winning that day's stage fakes nothing
    WinTodaysStage(1);
    Launch("2027-05-03");
    EXPECT_EQ(Record().streak, 2);
    EXPECT_EQ(Record().lastWonDate, "2027-05-02");
    EXPECT_EQ(Gravlo::Daily::DailyRecord::CurrentStreak(Record(), *CivilDate::Parse("2027-05-03")), 2);

    Launch("2027-05-05");  // a whole day missed
    EXPECT_EQ(Gravlo::Daily::DailyRecord::CurrentStreak(Record(), *CivilDate::Parse("2027-05-05")), 0);
}

}  // namespace
