// The stage reporter on the real main scene: what the analytics and publisher SDKs receive as stages
// start, are won, are lost and are restarted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "framework/Game.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageStar.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sdk/AnalyticsJournal.h"
#include "support/content/HeadlessMainScene.h"

namespace {

using namespace Gravlo;
using Orvex::Architecture::Game;
using Sdk::AnalyticsJournal;

// The lines our stage reporter is responsible for; the second SDK's start-up line is not one.
std::vector<std::string> StageReports() {
    // The journal's order is kept, so a comparison with a whole list checks which reports came,
    // how many times, and in which order.
    std::vector<std::string> reports;
    for (const std::string& line : AnalyticsJournal::lines())
        if (line.find("\"stage_") != std::string::npos || line.find("\"publisher\"") != std::string::npos)
            reports.push_back(line);
    return reports;
}

// `index` counts from 0 and `stageNumber` from 1, so the first stage is (0, 1) and gives
// "stage_index":0 with "stage_id":"stage_1". The text is compared whole, so the order of the JSON
// members matters.
std::string StageEvent(const std::string& name, int index, int stageNumber) {
    return R"({"sdk":"metrics","event":")" + name + R"(","params":{"stage_index":)" + std::to_string(index) +
           R"(,"stage_id":"stage_)" + std::to_string(stageNumber) + "\"}}";
}
std::string StageEnd(const std::string& name, int index, int stageNumber, int stars) {
    std::string line = StageEvent(name, index, stageNumber);
    // The event's text ends in "}}", which closes params and then the line. Inserting two
    // characters before the end makes the count the last member of params:
    // "stage_id":"stage_1","stage_count":2}}.
    line.insert(line.size() - 2, R"(,"stage_count":)" + std::to_string(stars));
    return line;
}
// The level is the zero-based index, not the number in stage_id: the start of stage_2 is reported
// as level 1.
std::string LevelStart(int level) {
    return R"({"sdk":"publisher","report":"level_start","level":)" + std::to_string(level) + "}";
}
std::string LevelFinish(bool won, int score) {
    return R"({"sdk":"publisher","report":"level_finish","won":)" + std::string(won ? "true" : "false") +
           R"(,"score":)" + std::to_string(score) + "}";
}

class StageAnalyticsOnTheMainScene : public Testing::HeadlessMainScene {
protected:
    // Looked up afresh on each call, so after NextStage() it gives the new stage rather than a
    // reference to the old one.
    static Gameplay::StageObject& Stage() {
        return *Game::GetInteractor<Gameplay::StageInteractor>()->currentStage;
    }
    static Gameplay::BallObject& Ball() { return *Engine::Scene::Active().FindFirst<Gameplay::BallObject>(); }
    static Gameplay::SceneController& Flow() {
        return *Game::GetSceneManager<Architecture::SceneManagerGravlo>()->sceneController;
    }

    // Ends the stage the way the ball's contact does, after it took `stars` stars.
    static void Play(int stars, bool win) {
        std::vector<Gameplay::StageStar*> found;
        Stage().node().GetComponentsInChildren(found);
        // Guards the indexing below. A failed ASSERT leaves Play but not the test that called it,
        // so the journal checks there still run and fail too.
        ASSERT_GE(static_cast<int>(found.size()), stars);
        // The stars' own contact handler is called directly, so the count does not depend on
        // steering the ball through them.
        for (int i = 0; i < stars; ++i) found[static_cast<std::size_t>(i)]->OnBallTrigerred(Ball());
        EndLiveStage(win);
        Frame();
    }
};

// No Reset here: the journal still holds what the scene's start wrote, and a second stage_start
// would make the lists differ.
TEST_F(StageAnalyticsOnTheMainScene, AFreshGameReportsTheFirstCatalogueStageAsStartedOnce) {
    // stage_id comes from the stage's place in the catalogue, not from its file's id ("first-drop").
    EXPECT_EQ(StageReports(), (std::vector<std::string>{StageEvent("stage_start", 0, 1), LevelStart(0)}));
}

TEST_F(StageAnalyticsOnTheMainScene, AWinReportsTheStageItStartedWithItsStarsThenTheNextStageStarts) {
    // Drops the start's reports, so the next comparison sees the end of the stage alone.
    AnalyticsJournal::Reset();
    Play(2, true);
    EXPECT_EQ(StageReports(),
              (std::vector<std::string>{StageEnd("stage_complete", 0, 1, 2), LevelFinish(true, 0)}));

    AnalyticsJournal::Reset();
    Flow().NextStage();
    EXPECT_EQ(StageReports(), (std::vector<std::string>{StageEvent("stage_start", 1, 2), LevelStart(1)}));

    // The score of a later win is its index.
    AnalyticsJournal::Reset();
    // A win without stars still carries its count, as "stage_count":0.
    Play(0, true);
    EXPECT_EQ(StageReports(),
              (std::vector<std::string>{StageEnd("stage_complete", 1, 2, 0), LevelFinish(true, 1)}));
}

TEST_F(StageAnalyticsOnTheMainScene, ALossReportsTheStarsTakenAndARestartStartsTheSameStageAgain) {
    AnalyticsJournal::Reset();
    Play(1, false);
    EXPECT_EQ(StageReports(),
              (std::vector<std::string>{StageEnd("stage_defeat", 0, 1, 1), LevelFinish(false, 0)}));

    AnalyticsJournal::Reset();
    // The restart stays on index 0, where NextStage() after a win moved on to index 1.
    Flow().StageStartAgain();
    EXPECT_EQ(StageReports(), (std::vector<std::string>{StageEvent("stage_start", 0, 1), LevelStart(0)}));
}

}  // namespace
