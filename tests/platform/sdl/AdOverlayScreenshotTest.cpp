// Plays the real `gravlo` program (SDL's offscreen video driver, so no display is needed) and asks the
// game's ad service for rewarded videos: one that covers the window until a click on skip, and one
// watched to the end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdl/PngReader.h"
#include "platform/sdl/WindowShots.h"

namespace {

namespace fs = std::filesystem;

using SdlTest::CountNear;
using SdlTest::kHeight;
using SdlTest::kProgram;
using SdlTest::kWidth;

class AdOverlayScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kProgram)) GTEST_SKIP() << "gravlo is not built (no SDL2 development files)";
        dir_ = fs::temp_directory_path() / ("gravlo-ad-shots-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
    }

    int Run(const std::string& script) {
        std::ofstream(dir_ / "script.txt") << script;
        // As in the other screenshot run: the video driver's libraries keep allocations to the end.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_VIDEODRIVER=offscreen "
            "SDL_AUDIODRIVER=dummy " +
            kProgram.string() + " --ad-seconds 2 --data-dir " + (dir_ / "data").string() + " --script " +
            (dir_ / "script.txt").string() + " >" + (dir_ / "out.txt").string() + " 2>" +
            (dir_ / "err.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const char* name) const {
        std::ifstream in(dir_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    SdlTest::Image Shot(const std::string& name) {
        const auto image = SdlTest::ReadPng(dir_ / name);
        EXPECT_TRUE(image) << name << " is missing or not a PNG";
        if (!image) return {};
        EXPECT_TRUE(SdlTest::Compressed(dir_ / name, *image)) << name << " is not compressed";
        EXPECT_EQ(image->width, kWidth) << name;
        EXPECT_EQ(image->height, kHeight) << name;
        return *image;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(AdOverlayScreenshots, AVideoCoversTheWindowUntilSkippedAndAWatchedOneRewards) {
    // The skip button's middle in reference pixels; after a skip the next request is refused (the
    // network never answered the skipped one) and the one after that is watched to the end.
    const int status =
        Run("until initialized 10\nframes 5\nad\nwait 1.5\nscreenshot " + Path("ad.png") +
            "\nclick 902 125\nframes 2\nscreenshot " + Path("after.png") + "\nad\nframes 1\nad\nwait 3.5\n");
    ASSERT_EQ(status, 0) << Read("err.txt");

    const SdlTest::Image ad = Shot("ad.png");
    const SdlTest::Image after = Shot("after.png");
    if (HasFailure()) return;
    // The gold "AD" badge at the top left, the picture's blue top and the countdown's white digit.
    EXPECT_GT(CountNear(ad, 0xFFD23F, 24, 46, 84, 79), 1000) << "badge";
    EXPECT_GT(CountNear(ad, 0x5B7CFF, 60, 215, 480, 240), 5000) << "picture";
    EXPECT_GT(CountNear(ad, 0xFFFFFF, 240, 580, 300, 640, 60), 100) << "countdown";
    EXPECT_GT(CountNear(ad, 0x2A3160, 386, 30, 516, 95, 60), 3000) << "skip button";
    // Skipped: the game again.
    EXPECT_LT(CountNear(after, 0x5B7CFF, 60, 215, 480, 240), 500);

    EXPECT_EQ(Read("out.txt"), "ad: failed AD process is working now (rewardedVideo)\nad: success\n");
}

}  // namespace
