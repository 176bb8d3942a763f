/*
 * Checks the exact JSON lines that reports leave in the analytics journal, whether they come from
 * logged events, from the publisher's calls or from a component's start in the scene. The journal
 * is shared by the whole process and is read back from memory, or in one test from a file.
 * Comparing its full contents works only if it is empty when a test begins.
 */
#include "services/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "sdk/AnalyticsJournal.h"
#include "sdk/PublisherSdk.h"
#include "services/analytics/MyGameAnalytics.h"

using namespace Orvex::AnalyticsService;
using Sdk::AnalyticsJournal;

namespace {

TEST(Analytics, EventWithParametersKeepsTheirOrderAndTypes) {
    Analytics::Log(AnalyticsEvent(
        "summary_results",
        AnalyticsEvent::Parameters{
            {"ad_result", std::string("no_thanks")}, {"skin_equipped", false}, {"stage_index", 3}}));
    ASSERT_EQ(AnalyticsJournal::lines().size(), 1u);
    EXPECT_EQ(
        AnalyticsJournal::lines()[0],
        R"({"sdk":"metrics","event":"summary_results","params":{"ad_result":"no_thanks","skin_equipped":false,"stage_index":3}})");
}

TEST(Analytics, EventWithoutAMapIsReportedByNameAlone) {
    // Without a map the params key is left out altogether, and even an empty name still makes a
    // line.
    Analytics::Log(AnalyticsEvent("", std::nullopt));
    Analytics::Log(AnalyticsEvent("opened", std::nullopt));
    EXPECT_EQ(AnalyticsJournal::lines(), (std::vector<std::string>{R"({"sdk":"metrics","event":""})",
                                                                   R"({"sdk":"metrics","event":"opened"})"}));
}

TEST(Analytics, JournalFileGetsOneFlushedLinePerReportAfterWhatItHeld) {
    const auto path =
        std::filesystem::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the journal is given the file.
    std::ofstream(path) << R"({"sdk":"metrics2","call":"init"})" << '\n';
    AnalyticsJournal::SetFile(path);
    Sdk::PublisherSdk::Instance().LevelStart(0);
    Sdk::PublisherSdk::Instance().LevelFinish(true, 0.0f);
    // Read before the journal is reset, so lines found here were flushed as they were reported.
    // The score 0.0f comes out as a plain 0.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"sdk":"metrics2","call":"init"})",
                         R"({"sdk":"publisher","report":"level_start","level":0})",
                         R"({"sdk":"publisher","report":"level_finish","won":true,"score":0})"}));
    AnalyticsJournal::Reset();
    std::filesystem::remove(path);
}

TEST(Analytics, SecondSdkIsInitialisedBeforeTheComponentsFirstFrame) {
    Engine::Scene::Active().CreateRoot("analytics").AddComponent<MyGameAnalytics>();
    // Adding the component reports nothing by itself; the init line appears during the first tick,
    // and just once.
    EXPECT_TRUE(AnalyticsJournal::lines().empty());
    Engine::Runtime::Tick(0.016f);
    EXPECT_EQ(AnalyticsJournal::lines(), (std::vector<std::string>{R"({"sdk":"metrics2","call":"init"})"}));
}

}  // namespace
