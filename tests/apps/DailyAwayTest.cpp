// The daily stage checked in a process of its own, as the window does: its start reaches the first
// interactive frame without the check, and the stage offered later is the one the check before the
// main scene makes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "apps/sim/SimSession.h"
#include "content/Content.h"
#include "content/stages/DailyStages.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "framework/Game.h"
#include "game/daily/DailyStageOffer.h"
#include "game/gameplay/StageInteractor.h"
#include "support/engine/TemporaryFolder.h"

namespace {

using Gravlo::Daily::CivilDate;
using Gravlo::Daily::DailyStageOffer;
using Orvex::Architecture::Game;

// Generous: the check is about a second of work in a sanitizer build.
constexpr std::chrono::milliseconds kAnswerLimit{120'000};
// Frames a start may take to its first interactive frame.
constexpr int kMostStartFrames = 600;

CivilDate Day(const char* text) {
    return CivilDate::Parse(text).value();
}

// The stage the check before the main scene makes, in a process as fresh as a game's start.
Gravlo::Content::DailyStage MadeBeforeTheScene(const CivilDate& date) {
    Engine::Runtime::Reset();
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    return Gravlo::Content::MakeDailyStage(date);
}

void ExpectSameStage(const Gravlo::Content::DailyStage& away, const Gravlo::Content::DailyStage& here) {
    EXPECT_EQ(away.signature, here.signature);
    EXPECT_EQ(away.draw, here.draw);
    EXPECT_EQ(away.figures.won, here.figures.won);
    EXPECT_EQ(away.figures.quickestSeconds, here.figures.quickestSeconds);
    EXPECT_EQ(away.figures.tightestGate, here.figures.tightestGate);
    EXPECT_EQ(away.figures.starsReachable, here.figures.starsReachable);
    EXPECT_EQ(away.figures.difficulty, here.figures.difficulty);
}

class DailyAway : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEcho(false);
        Engine::Runtime::Reset();
    }
    void TearDown() override { Engine::Runtime::Reset(); }

    Gravlo::Sim::LaunchOptions Options(const CivilDate& today, bool away) const {
        Gravlo::Sim::LaunchOptions options;
        options.content = Gravlo::Content::DefaultContentFolder();
        options.dataDir = save_.path();
        options.today = today;
        options.dailyAway = away;
        return options;
    }

    static void RunToInitialized(Gravlo::Sim::SimSession& session) {
        for (int frame = 0; frame < kMostStartFrames; ++frame) {
            if (Game::state() == Orvex::Architecture::State::Initialized) return;
            session.RunFrame();
        }
        FAIL() << "not interactive after " << kMostStartFrames << " frames";
    }

    Testing::TemporaryFolder save_{"gravlo-daily-away"};
};

TEST_F(DailyAway, TheCheckAwayOffersTheStageTheCheckBeforeTheSceneMakes) {
    // A first draw that passes, a later one, and the first and last day of a year.
    for (const char* text : {"2027-01-01", "2027-01-05", "2027-07-19", "2027-12-31", "2028-02-29"}) {
        SCOPED_TRACE(text);
        const CivilDate date = Day(text);
        Engine::Runtime::Reset();
        Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
        Gravlo::Sim::DailyCheckAway check(date);
        check.Wait(kAnswerLimit);
        const Gravlo::Content::DailyAnswer answer = Gravlo::Content::ReadDailyAnswer(check.Poll().value());
        EXPECT_EQ(answer.date, date);
        ExpectSameStage(answer.stage, MadeBeforeTheScene(date));
    }
}

TEST_F(DailyAway, TheStartReachesItsFirstInteractiveFrameWithoutTheCheck) {
    const CivilDate today = Day("2027-01-05");  // its third draw passes: three checks before the scene
    {
        Gravlo::Sim::SimSession before(Options(today, false));
        RunToInitialized(before);
        // The check ran the engine's frames first: at least 70 s of them a draw.
        EXPECT_GT(Engine::Time::unscaledTime(), 3 * 70.0);
        EXPECT_TRUE(DailyStageOffer::Current());
    }
    Engine::Runtime::Reset();
    Gravlo::Sim::SimSession session(Options(today, true));
    EXPECT_TRUE(DailyStageOffer::Preparing());
    RunToInitialized(session);
    EXPECT_LT(Engine::Time::unscaledTime(), 2.0) << "the start's frames alone";

    ASSERT_NE(session.dailyCheck(), nullptr);
    session.dailyCheck()->Wait(kAnswerLimit);
    session.RunFrame();
    EXPECT_FALSE(DailyStageOffer::Preparing());
    const auto offer = DailyStageOffer::Current();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->date, today);
    const std::string signature = offer->signature;
    EXPECT_EQ(signature, MadeBeforeTheScene(today).signature);
}

std::string DailyLabel() {
    const Engine::Scene& scene = Engine::Scene::Active();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        const auto find = [](const auto& self, const Engine::Node& node) -> const Engine::Node* {
            if (node.name() == "ButtonMapDaily" && node.activeInHierarchy()) return &node;
            for (std::size_t c = 0; c < node.childCount(); ++c)
                if (const Engine::Node* found = self(self, node.child(c))) return found;
            return nullptr;
        };
        if (const Engine::Node* button = find(find, scene.root(i)))
            if (const auto* label = button->GetComponentInChildren<Engine::UI::Text>()) return label->text;
    }
    return "(no DAILY button)";
}

bool PlayingDaily() {
    const auto* stages = Game::GetInteractor<Gravlo::Gameplay::StageInteractor>();
    return stages && stages->isPlayingDaily();
}

TEST_F(DailyAway, ATapOnDailyBeforeTheStageIsReadyWaitsAndStartsItOnceMade) {
    const CivilDate today = Day("2027-03-01");
    const Gravlo::Content::DailyStage made = MadeBeforeTheScene(today);
    Engine::Runtime::Reset();
    // The check's answer is held back here, so the stage is made only when the test says.
    Gravlo::Sim::LaunchOptions options = Options(today, false);
    options.offerDaily = false;
    Gravlo::Sim::SimSession session(options);
    DailyStageOffer::SetPreparing(true);
    RunToInitialized(session);

    ASSERT_TRUE(session.Tap("ButtonMap"));
    EXPECT_EQ(DailyLabel(), "GETTING READY");
    ASSERT_TRUE(session.Tap("ButtonMapDaily")) << "shown while the stage is made";
    session.RunFor(2);
    EXPECT_FALSE(PlayingDaily()) << "nothing half made is played";
    EXPECT_EQ(DailyLabel(), "GETTING READY");

    Gravlo::Content::OfferDailyStage(today, made);
    DailyStageOffer::SetPreparing(false);
    session.RunFor(1);
    EXPECT_TRUE(PlayingDaily()) << "the waiting tap starts it";
    EXPECT_EQ(DailyStageOffer::Current()->signature, made.signature);
}

TEST_F(DailyAway, AMapOpenedOnceTheStageIsMadeOffersItAsBefore) {
    const CivilDate today = Day("2027-03-01");
    Gravlo::Sim::SimSession session(Options(today, true));
    RunToInitialized(session);
    session.dailyCheck()->Wait(kAnswerLimit);
    session.RunFrame();
    ASSERT_TRUE(session.Tap("ButtonMap"));
    EXPECT_EQ(DailyLabel(), "DAILY");
    ASSERT_TRUE(session.Tap("ButtonMapDaily"));
    session.RunFor(1);
    EXPECT_TRUE(PlayingDaily());
}

}  // namespace
