// The popup a save shows, driven by the sample's script in the test's own process: it pops in over the
// screen, keeps taps from it, takes its OK only once it has popped in, and goes when its hide ends.
#include "UIPopupSaved.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/SampleScript.h"
#include "app/SampleSession.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace Orvex::Samples::Architecture;

// Frames of the sample's 1/60 s: the pop-in and the hide are over well within this many.
constexpr int kAnimationFrames = 30;

const std::string kSaveScript = "tap TextField\nkey backspace 14\ntype Hello Orvex\ntap ButtonSave\nstate\n";

// Every state line the script printed.
std::vector<nlohmann::json> RunPopupScript(const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("orvex-sample-popup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::ostringstream out, errors;
    {
        Platform::Headless::HeadlessPlatform& platform = Platform::Headless::HeadlessPlatform::Install();
        App::SampleOptions options;
        options.dataDir = dir;
        options.contentDir = fs::path(GRAVLO_SOURCE_DIR) / "samples" / "architecture" / "data";
        App::SampleSession session(options);
        App::SampleScript run(session, platform.touches().tracker(), out);
        std::istringstream lines(script);
        EXPECT_EQ(run.Run(lines, errors), 0) << errors.str();
    }
    fs::remove_all(dir);
    std::vector<nlohmann::json> states;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
    return states;
}

std::string Frames(int count) {
    return "frames " + std::to_string(count) + "\n";
}

TEST(UIPopupSaved, ItsOkTakesTapsOnlyOnceItHasPoppedInAndItGoesWhenItsHideEnds) {
    const auto states = RunPopupScript(kSaveScript + "tap ButtonOk\nstate\n" + Frames(kAnimationFrames) +
                                       "tap ButtonOk\nstate\n" + Frames(kAnimationFrames) + "state\n");
    ASSERT_EQ(states.size(), 4u);
    EXPECT_TRUE(states[0]["popup"]) << "a save shows it";
    EXPECT_EQ(states[0]["status"], "Saved");
    EXPECT_TRUE(states[1]["popup"]) << "a tap while it pops in does nothing";
    EXPECT_TRUE(states[2]["popup"]) << "the OK starts the hide animation; the popup is up until it ends";
    EXPECT_FALSE(states[3]["popup"]);
    EXPECT_EQ(states[3]["stored"], "Hello Orvex");
}

TEST(UIPopupSaved, WhileItIsUpTheScreenBelowTakesNoTaps) {
    const auto states = RunPopupScript(kSaveScript + Frames(kAnimationFrames) +
                                       "tap TextField\nstate\ntap ButtonSave\nstate\n");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_FALSE(states[1]["field"]["focused"]);
    EXPECT_TRUE(states[1]["popup"]);
    EXPECT_EQ(states[2]["status"], "Saved");
}

TEST(UIPopupSaved, ABlankTextShowsNoPopup) {
    const auto states = RunPopupScript("tap TextField\nkey backspace 14\ntype   \ntap ButtonSave\nstate\n");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FALSE(states[0]["popup"]);
    EXPECT_EQ(states[0]["status"], "Type a text first");
    EXPECT_EQ(states[0]["stored"], "Default string");
}

}  // namespace
