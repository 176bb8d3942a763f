// Plays the real `gravlo` program (SDL's offscreen video driver, so no display is needed) on small
// fixture stages and on the shipped ones and checks its screenshots: the gameplay screen, a win and a
// defeat, the title on the first frame, the chapter's card and then the stage's hint in its place, a tall
// phone and a popup's first frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "platform/sdl/PngReader.h"
#include "platform/sdl/WindowShots.h"

namespace {

namespace fs = std::filesystem;

using SdlTest::CountNear;
using SdlTest::kHeight;
using SdlTest::kProgram;
using SdlTest::kWidth;

constexpr float kScale = 0.5f;

// Where the camera puts a point of the ball's way (x = 0) at the start: the ball's height sits 760
// reference pixels down, and a world unit is 110 of them.
int ScreenY(float worldY) {
    return static_cast<int>((760 - worldY * 110) * kScale);
}

// The rows of the gameplay screen's stage hint, and of the chapter's card before it: under the HUD (from
// 452 reference pixels down, 190 high), above the ball.
int ScreenHint(int edge) {
    return static_cast<int>((452 + edge * 190) * kScale);
}

// A stage with a star and a breakable on the ball's way, a gate that never crosses it, and the end.
constexpr const char* kWinStage = R"({
  "id": "fixture-win", "name": "Fixture Win", "description": "", "index": 1, "difficulty": "easy", "reward": "",
  "pieces": [
    {"kind": "star", "position": [0, -1.6]},
    {"kind": "moving", "from": [-4.2, -2.5], "to": [-2.2, -2.5], "size": [1.2, 0.4], "speed": 0.5, "restTime": 0.5},
    {"kind": "obstacle", "position": [3, -3.5], "size": [1.5, 0.4]},
    {"kind": "breakable", "position": [0, -3.2], "size": [2.4, 0.5]},
    {"kind": "end", "position": [0, -5], "size": [6, 1]}
  ]
})";

// A hazard right across the ball's way.
constexpr const char* kLoseStage = R"({
  "id": "fixture-lose", "name": "Fixture Lose", "description": "", "index": 1, "difficulty": "easy", "reward": "",
  "pieces": [
    {"kind": "obstacle", "position": [0, -2.5], "size": [3, 0.5]},
    {"kind": "end", "position": [0, -8], "size": [6, 1]}
  ]
})";

struct Luminance {
    static double Of(std::uint32_t rgb) {
        return 0.2126 * ((rgb >> 16) & 0xFF) + 0.7152 * ((rgb >> 8) & 0xFF) + 0.0722 * (rgb & 0xFF);
    }
};

std::size_t DistinctColours(const SdlTest::Image& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) colours.insert(image.Rgb(x, y));
    return colours.size();
}

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kProgram)) GTEST_SKIP() << "gravlo is not built (no SDL2 development files)";
        dir_ = fs::temp_directory_path() / ("gravlo-shots-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
    }

    // The shipped content with its stage catalogue replaced by two fixture stages, played in order.
    fs::path ContentWith(const std::string& first, std::string second) {
        const fs::path content = dir_ / "content";
        fs::copy(fs::path(GRAVLO_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        fs::remove_all(content / "data" / "stages");
        fs::create_directories(content / "data" / "stages");
        std::ofstream(content / "data" / "stages" / "stage01.json") << first;
        const std::string index = "\"index\": 1";
        second.replace(second.find(index), index.size(), "\"index\": 2");
        std::ofstream(content / "data" / "stages" / "stage02.json") << second;
        return content;
    }

    static fs::path ShippedContent() { return fs::path(GRAVLO_SOURCE_DIR) / "content"; }

    int Run(const fs::path& content, const std::string& script, const std::string& options = {}) {
        std::ofstream(dir_ / "script.txt") << script;
        // The video driver's own libraries keep allocations to the end; in a sanitizer build only
        // our code's leaks would be worth a failure, and those the unit tests catch.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_VIDEODRIVER=offscreen "
            "SDL_AUDIODRIVER=dummy " +
            kProgram.string() + " " + options + " --content " + content.string() + " --data-dir " +
            (dir_ / "data").string() + " --script " + (dir_ / "script.txt").string() + " >" +
            (dir_ / "out.txt").string() + " 2>" + (dir_ / "err.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Errors() const {
        std::ifstream in(dir_ / "err.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    SdlTest::Image Shot(const std::string& name, int width = kWidth, int height = kHeight) {
        const auto image = SdlTest::ReadPng(dir_ / name);
        EXPECT_TRUE(image) << name << " is missing or not a PNG";
        if (!image) return {};
        EXPECT_TRUE(SdlTest::Compressed(dir_ / name, *image)) << name << " is not compressed";
        EXPECT_EQ(image->width, width) << name;
        EXPECT_EQ(image->height, height) << name;
        EXPECT_GT(DistinctColours(*image), 40u) << name << " looks blank";
        return *image;
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(Screenshots, ShowTheGameplayScreenAndTheWinPopup) {
    const fs::path content = ContentWith(kWinStage, kLoseStage);
    const int status = Run(content, "until initialized 10\nframes 30\nscreenshot " + Path("gameplay.png") +
                                        "\nhold 4\nwait 1.5\nscreenshot " + Path("win.png") + "\n");
    ASSERT_EQ(status, 0) << Errors();

    const SdlTest::Image gameplay = Shot("gameplay.png");
    if (HasFailure()) return;
    // The ball waits at the world's origin, a little above the middle: a light disc on the dark sky.
    const int ballX = static_cast<int>(540 * kScale), ballY = ScreenY(0);
    EXPECT_GT(Luminance::Of(gameplay.Rgb(ballX, ballY)), 150) << std::hex << gameplay.Rgb(ballX, ballY);
    EXPECT_LT(Luminance::Of(gameplay.Rgb(40, ballY)), 60) << "sky beside the ball";
    // The pieces below it in their colours: the star gold, the breakable amber, the gate coral.
    EXPECT_GT(CountNear(gameplay, 0xFFD23F, 245, ScreenY(-1.6f) - 20, 295, ScreenY(-1.6f) + 20), 200)
        << "star";
    EXPECT_GT(CountNear(gameplay, 0xFFB347, 215, ScreenY(-3.2f) - 8, 325, ScreenY(-3.2f) + 8), 600)
        << "breakable";
    EXPECT_GT(CountNear(gameplay, 0xFF4D5E, 0, ScreenY(-2.5f) - 15, kWidth, ScreenY(-3.5f) + 15), 800)
        << "hazards";
    EXPECT_GT(CountNear(gameplay, 0x3DDC97, 120, ScreenY(-5) - 25, 420, ScreenY(-5) + 25), 1000)
        << "end band";
    // The HUD along the top: white text over the sky.
    EXPECT_GT(CountNear(gameplay, 0xFFFFFF, 0, 0, kWidth, 220, 60), 150) << "HUD text";

    const SdlTest::Image win = Shot("win.png");
    if (HasFailure()) return;
    // The popup over the middle: its texts, and the success button to the next level.
    EXPECT_GT(CountNear(win, 0xFFFFFF, 60, 200, 480, 760, 60), 1000) << "popup texts";
    EXPECT_GT(CountNear(win, 0x3DDC97, 60, 560, 480, 760, 60), 5000) << "next-level button";
}

TEST_F(Screenshots, ShowTheDefeatPopupAfterAHit) {
    const fs::path content = ContentWith(kLoseStage, kWinStage);
    const int status = Run(content, "until initialized 10\nframes 30\nscreenshot " + Path("before.png") +
                                        "\nhold 2\nwait 1.5\nscreenshot " + Path("defeat.png") + "\n");
    ASSERT_EQ(status, 0) << Errors();
    const SdlTest::Image before = Shot("before.png");
    const SdlTest::Image defeat = Shot("defeat.png");
    if (HasFailure()) return;
    // The popup brings its texts and buttons over the middle of a dimmed stage.
    EXPECT_GT(CountNear(defeat, 0xFFFFFF, 60, 200, 480, 760, 60), 300) << "popup texts";
    EXPECT_LT(Luminance::Of(defeat.Rgb(20, 900)), Luminance::Of(before.Rgb(20, 900)))
        << "the stage is not dimmed";
}

// Window pixels near white in the rows y0..y1 (across the whole width).
int WhiteIn(const SdlTest::Image& image, int y0, int y1) {
    return CountNear(image, 0xFFFFFF, 0, y0, image.width, y1, 60);
}

TEST_F(Screenshots, ShowTheTitleOnTheFirstFrameThenTheChapterCardThenTheStageHintUntilTheFirstTouch) {
    constexpr std::uint32_t kDuskAccent = 0x8FA6FF;
    const int status =
        Run(ShippedContent(), "frames 1\nscreenshot " + Path("title.png") +
                                  "\nuntil initialized 10\nframes 30\n" + "screenshot " + Path("card.png") +
                                  "\nwait 3.5\nscreenshot " + Path("hint.png") +
                                  "\nhold 0.4\nwait 0.5\nscreenshot " + Path("played.png") + "\n");
    ASSERT_EQ(status, 0) << Errors();
    const SdlTest::Image title = Shot("title.png");
    const SdlTest::Image card = Shot("card.png");
    const SdlTest::Image hint = Shot("hint.png");
    const SdlTest::Image played = Shot("played.png");
    if (HasFailure()) return;
    // The name in large white letters under the ball, and the progress line under it in gold.
    EXPECT_GT(WhiteIn(title, 470, 560), 5000) << "GRAVLO";
    EXPECT_GT(CountNear(title, 0x6D86EF, 210, 320, 330, 440, 80), 5000) << "the ball";
    EXPECT_GT(CountNear(title, 0xFFD23F, 160, 610, 380, 630, 60), 5) << "the progress line";
    // On the gameplay screen the chapter's card (its number and rule in the chapter's accent) stands
    // between the HUD and the ball, then the stage-1 hint in its place, until a touch.
    const int rows[] = {ScreenHint(0), ScreenHint(1)};
    const auto accentIn = [&](const SdlTest::Image& image) {
        return CountNear(image, kDuskAccent, 0, rows[0], image.width, rows[1], 40);
    };
    EXPECT_GT(accentIn(card), 200) << "the card's number and rule";
    EXPECT_GT(WhiteIn(card, rows[0], rows[1]), 800) << "the card's name";
    EXPECT_LT(accentIn(hint), accentIn(card) / 10) << "the card gone";
    EXPECT_GT(WhiteIn(hint, rows[0], rows[1]), 800) << "the hint's text";
    EXPECT_LT(WhiteIn(played, rows[0], rows[1]), WhiteIn(hint, rows[0], rows[1]) / 10)
        << "gone once the stage is played";
}

TEST_F(Screenshots, FillATallPhoneFromTopToBottomWithTheHudBelowItsNotch) {
    constexpr int kTallWidth = 1080, kTallHeight = 2340, kNotch = 132;
    const fs::path content = ContentWith(kWinStage, kLoseStage);
    const int status = Run(content, "until initialized 10\nframes 30\nscreenshot " + Path("tall.png") + "\n",
                           "--size 1080x2340 --safe-area 132,0,63,0");
    ASSERT_EQ(status, 0) << Errors();
    const SdlTest::Image tall = Shot("tall.png", kTallWidth, kTallHeight);
    if (HasFailure()) return;
    // No band of the letterbox's colour above or below the world: its sky runs to both edges.
    for (const int y : {0, 1, kTallHeight - 2, kTallHeight - 1}) {
        EXPECT_LT(CountNear(tall, 0x080A1A, 0, y, kTallWidth, y + 1, 6), kTallWidth / 10) << "row " << y;
        EXPECT_GT(Luminance::Of(tall.Rgb(40, y)), Luminance::Of(0x080A1A) + 4) << "row " << y;
    }
    EXPECT_GT(CountNear(tall, 0x3DDC97, 200, 1000, 880, 1800), 5000)
        << "the end band, further down a tall frame";
    // The HUD clears the notch: nothing of it above, its labels just below.
    EXPECT_EQ(WhiteIn(tall, 0, kNotch), 0);
    EXPECT_GT(WhiteIn(tall, kNotch, kNotch + 260), 1500);
}

TEST_F(Screenshots, DimTheWholeScreenFromTheFirstFrameOfAPopup) {
    const fs::path content = ContentWith(kWinStage, kLoseStage);
    // The tap's release opens the popup in its second frame; the picture is that frame's.
    ASSERT_EQ(Run(content, "until initialized 10\nframes 30\nscreenshot " + Path("before.png") +
                               "\ntap ButtonSettings\nscreenshot " + Path("first.png") + "\n"),
              0)
        << Errors();
    const SdlTest::Image before = Shot("before.png");
    const SdlTest::Image first = Shot("first.png");
    if (HasFailure()) return;
    const auto dimmed = [&](int x, int y) {
        return Luminance::Of(first.Rgb(x, y)) < Luminance::Of(before.Rgb(x, y)) * 0.75;
    };
    EXPECT_TRUE(dimmed(kWidth / 2, ScreenY(-5))) << "the end band under the dim";
    // To its very edges, not inside a border left by a shrunken backdrop.
    for (const auto& [x, y] : {std::pair{2, 2},
                               {kWidth - 3, 2},
                               {2, kHeight - 3},
                               {kWidth - 3, kHeight - 3},
                               {kWidth / 2, 2},
                               {2, kHeight / 2},
                               {kWidth - 3, kHeight / 2}})
        EXPECT_TRUE(dimmed(x, y)) << "at " << x << "," << y;
}

}  // namespace
