// The rewarded video's cover in the window, without a window: what it draws as the countdown runs,
// the game's own labels and art on it, which taps skip the video, and how the pointer is read for it.
#include "platform/sdl/AdOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/FullScreenVideo.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/PointerInput.h"
#include "sdk/RewardedVideoSdk.h"

namespace {

using Engine::FullScreenVideo;
using Platform::Sdl::AdOverlay;
using Sdk::RewardedVideoResult;
using Sdk::RewardedVideoSdk;

// Time moves by a tenth of a second a call, so ten frames are one second of video and the tests
// below count in tenths.
void Frame() {
    Engine::Runtime::Tick(0.1f);
}

// Keeps the text commands in the order they are drawn and passes over shapes and clips.
std::vector<std::string> Texts(const Engine::Render::DrawList& list) {
    std::vector<std::string> texts;
    for (const auto& command : list)
        if (const auto* text = std::get_if<Engine::Render::TextCommand>(&command))
            texts.push_back(text->text);
    return texts;
}

// Compares whole strings, so "1" is not found in a "10"; the countdown checks depend on that.
bool Shows(const Engine::Render::DrawList& list, const std::string& text) {
    const auto texts = Texts(list);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The video and the game's cover are reached through static calls, so a test draws from
// AdOverlay::Current() and needs the overlay member only for the pointer, whose press it remembers
// between PointerDown and PointerUp.
class AdOverlayTest : public ::testing::Test {
protected:
    // A network whose video is ready at once and plays for ten seconds.
    void Play(double watchSeconds = 10) {
        RewardedVideoSdk::SetNetwork({0, watchSeconds, RewardedVideoResult::Finished});
        RewardedVideoSdk::Initialize("app", true);
        RewardedVideoSdk::Show("rewardedVideo",
                               [this](RewardedVideoResult result) { results.push_back(result); });
    }
    // Gives an empty list when nothing plays, so a test that indexes into it first asserts that a
    // video is current.
    Engine::Render::DrawList Drawn() const {
        Engine::Render::DrawList list;
        if (const auto playback = AdOverlay::Current()) AdOverlay::Build(*playback, list);
        return list;
    }

    // Answers in the order they came; empty means the network has not answered yet.
    std::vector<RewardedVideoResult> results;
    AdOverlay overlay;
};

TEST_F(AdOverlayTest, NothingIsCoveredWithoutAVideoOrForOneThatFailsAtOnce) {
    EXPECT_FALSE(AdOverlay::Current());
    // A first value of -1, where Play() gives 0, makes the placement one that is not ready.
    RewardedVideoSdk::SetNetwork({-1, 10, RewardedVideoResult::Finished});
    RewardedVideoSdk::Initialize("app", true);
    RewardedVideoSdk::Show("rewardedVideo",
                           [this](RewardedVideoResult result) { results.push_back(result); });
    EXPECT_FALSE(AdOverlay::Current()) << "a placement that is not ready is never watched";
    // The failure is looked for after one frame, and it must have come exactly once.
    Frame();
    EXPECT_EQ(results, std::vector<RewardedVideoResult>{RewardedVideoResult::Failed});
}

TEST_F(AdOverlayTest, CountdownShowsTheWholeSecondsLeftUntilTheNetworkReportsFinished) {
    Play();
    ASSERT_TRUE(AdOverlay::Current());
    Engine::Render::DrawList list = Drawn();
    EXPECT_TRUE(Shows(list, "10"));
    EXPECT_TRUE(Shows(list, "SKIP"));
    EXPECT_TRUE(Shows(list, "AD"));
    // Commands are drawn in list order, so the background has to be the first one or it would
    // paint over the rest. std::get throws, and so fails the test, if that command is not a shape.
    const auto& cover = std::get<Engine::Render::ShapeCommand>(list[0]);
    EXPECT_EQ(cover.bounds, (Engine::Render::Rect{0, 0, 1080, 1920})) << "the whole frame is covered first";
    // Full alpha, so the game does not show through.
    EXPECT_EQ(cover.fill.top.a, 1.0f);

    // 45 frames are 4.5 s, which leaves 5.5 s of the ten, rounded up to 6.
    for (int frame = 0; frame < 45; ++frame) Frame();
    EXPECT_TRUE(Shows(Drawn(), "6")) << "5.5 s left";
    // 99 frames in all: 9.9 s have gone, and the last 0.1 s still shows as 1 and not as 0.
    for (int frame = 0; frame < 54; ++frame) Frame();
    EXPECT_TRUE(Shows(Drawn(), "1")) << "0.1 s left";
    EXPECT_TRUE(results.empty());

    // The hundredth frame reaches ten seconds: the answer comes and the cover goes in that same
    // frame.
    Frame();
    EXPECT_EQ(results, std::vector<RewardedVideoResult>{RewardedVideoResult::Finished});
    EXPECT_FALSE(AdOverlay::Current());
}

// Each text is copied and lowered before the search, so the name is found in whatever case it is
// written. The lambda takes unsigned char because tolower is undefined for negative values.
bool ShowsAnyGameName(const Engine::Render::DrawList& list) {
    for (std::string text : Texts(list)) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (text.find("gravlo") != std::string::npos) return true;
    }
    return false;
}

// The clip the cover's picture is drawn in, and the commands inside it.
struct ClippedPicture {
    // The outermost clip's rectangle; empty if the list pushes no clip.
    std::optional<Engine::Render::Rect> clip;
    // Counts what is drawn at any clip depth above zero, without the pushes and pops themselves.
    std::size_t commandsInside = 0;
    int unbalanced = 0;  // pushes left open
};

// Walks the list with a depth counter. A push, one shape and a pop give one command inside and
// nothing unbalanced; a push without its pop leaves unbalanced at 1.
ClippedPicture PictureOf(const Engine::Render::DrawList& list) {
    ClippedPicture picture;
    int depth = 0;
    for (const auto& command : list) {
        if (const auto* push = std::get_if<Engine::Render::ClipPushCommand>(&command)) {
            // The depth is tested before it is raised, so a clip nested in another does not
            // replace the rectangle.
            if (depth++ == 0) picture.clip = push->rect;
        } else if (std::holds_alternative<Engine::Render::ClipPopCommand>(command)) {
            --depth;
        } else if (depth > 0) {
            ++picture.commandsInside;
        }
    }
    picture.unbalanced = depth;
    return picture;
}

TEST_F(AdOverlayTest, ACoverTheGameSetsNothingOnNamesNoGame) {
    Play();
    const Engine::Render::DrawList list = Drawn();
    EXPECT_TRUE(Shows(list, "REWARDED VIDEO"));
    EXPECT_TRUE(Shows(list, "Watch to the end to get your reward"));
    EXPECT_FALSE(ShowsAnyGameName(list));
    EXPECT_FALSE(PictureOf(list).clip) << "the plain picture needs no clip";
    // The panel is recognised by its bounds alone: a shape exactly as large as the picture.
    const bool framed = std::any_of(list.begin(), list.end(), [](const auto& command) {
        const auto* shape = std::get_if<Engine::Render::ShapeCommand>(&command);
        return shape && shape->bounds == AdOverlay::kPicture;
    });
    EXPECT_TRUE(framed) << "a plain panel stands for the picture";
}

TEST_F(AdOverlayTest, TheGamesCoverBringsItsLabelsAndItsArtStaysInThePicture) {
    // Stays empty if the art is not called, and an empty optional does not equal kPicture, so the
    // check below also proves the call.
    std::optional<Engine::Render::Rect> artFrame;
    FullScreenVideo::Cover cover;
    cover.heading = "BONUS CLIP";
    cover.caption = "HAT SHOP";
    cover.watchHint = "";
    cover.skipHint = "No hat if you skip";
    cover.art = [&artFrame](const Engine::Render::Rect& frame, Engine::Render::DrawList& out) {
        artFrame = frame;
        Engine::Render::ShapeCommand wide;
        wide.bounds = {0, 0, 1080, 1920};  // more than the picture: the clip keeps it in
        out.Add(wide);
    };
    FullScreenVideo::SetCover(cover);
    Play();
    const Engine::Render::DrawList list = Drawn();
    for (const char* label : {"BONUS CLIP", "HAT SHOP", "No hat if you skip", "SKIP", "10"})
        EXPECT_TRUE(Shows(list, label)) << label;
    EXPECT_FALSE(Shows(list, "REWARDED VIDEO"));
    // Looks for a text command whose whole string is empty, which the blank watchHint would leave
    // behind if it were drawn.
    EXPECT_FALSE(Shows(list, "")) << "a label the game leaves empty is left out";
    EXPECT_EQ(artFrame, AdOverlay::kPicture);
    const ClippedPicture picture = PictureOf(list);
    EXPECT_EQ(picture.clip, AdOverlay::kPicture);
    // Only the art's one shape lies inside the clip; the labels are drawn outside it, or they
    // would be cut to the picture.
    EXPECT_EQ(picture.commandsInside, 1u);
    EXPECT_EQ(picture.unbalanced, 0);
}

TEST_F(AdOverlayTest, ArtThatFailsIsLoggedAndTheRestOfTheCoverStillShows) {
    FullScreenVideo::Cover cover;
    cover.art = [](const Engine::Render::Rect& frame, Engine::Render::DrawList& out) {
        out.PushClip(frame);  // left open by the throw
        throw std::runtime_error("art broke");
    };
    FullScreenVideo::SetCover(cover);
    Play();
    Engine::Render::DrawList list;
    // Play() has just started a video, so Current() holds a value to dereference.
    ASSERT_NO_THROW(AdOverlay::Build(*AdOverlay::Current(), list));
    EXPECT_TRUE(Engine::Log::Contains(Engine::Log::Level::Error, "art broke"));
    // Build has to close the clip the art left open; otherwise the countdown and the skip button
    // that follow would be confined to the picture.
    EXPECT_EQ(list.openClips(), 0u);
    EXPECT_TRUE(Shows(list, "10"));
    EXPECT_TRUE(Shows(list, "SKIP"));
}

TEST_F(AdOverlayTest, ResetForgetsTheGamesCoverAndThePlayingVideo) {
    FullScreenVideo::Cover cover;
    cover.caption = "HAT SHOP";
    FullScreenVideo::SetCover(cover);
    Play();
    ASSERT_TRUE(AdOverlay::Current());
    Engine::Runtime::Reset();
    EXPECT_FALSE(AdOverlay::Current());
    EXPECT_EQ(FullScreenVideo::cover().caption, "");
    EXPECT_FALSE(FullScreenVideo::cover().art);
    EXPECT_NO_THROW(AdOverlay::Skip()) << "nothing plays: nothing to skip";
}

// Rounding up keeps a 0 off the screen while time is left: 0.2 s still shows 1. A frame can
// overshoot the end, so negative time is held at 0.
TEST_F(AdOverlayTest, SecondsShownRoundUpAndStopAtZero) {
    struct Case {
        double remaining;
        int shown;
    };
    for (const Case c : {Case{10, 10}, {9.5, 10}, {9, 9}, {0.2, 1}, {0, 0}, {-0.5, 0}}) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(AdOverlay::SecondsShown({c.remaining, 10}), c.shown);
    }
}

TEST_F(AdOverlayTest, OnlyAPressAndAReleaseBothOnSkipEndTheVideoAsSkipped) {
    const Engine::Vec2 onSkip = AdOverlay::kSkipButton.center();
    // The middle of the 1080×1920 frame, well away from the skip button near the top right.
    const Engine::Vec2 beside{540, 960};
    struct Case {
        const char* name;
        Engine::Vec2 down, up;
        bool skipped;
    };
    for (const Case& c :
         {Case{"tap on skip", onSkip, onSkip, true}, Case{"slid off skip", onSkip, beside, false},
          Case{"slid onto skip", beside, onSkip, false}, Case{"tap beside", beside, beside, false}}) {
        SCOPED_TRACE(c.name);
        // A case that does not skip leaves its video playing, so each case starts from a reset
        // engine. The results belong to the fixture and are cleared separately.
        Engine::Runtime::Reset();
        results.clear();
        Play();
        overlay.PointerDown(c.down);
        EXPECT_TRUE(results.empty()) << "a press alone does nothing";
        overlay.PointerUp(c.up);
        // No frame runs between the release and this check: the skip is answered within PointerUp
        // itself.
        EXPECT_EQ(results, c.skipped ? std::vector<RewardedVideoResult>{RewardedVideoResult::Skipped}
                                     : std::vector<RewardedVideoResult>{});
        EXPECT_EQ(AdOverlay::Current().has_value(), !c.skipped);
        // The same overlay serves all four cases, so a press must be forgotten on release wherever
        // the finger lifts, or it would carry over into the next one.
        EXPECT_FALSE(overlay.skipPressed());
    }
}

// Cancel forgets the press, so the release on the button has nothing to pair with and the video
// plays on.
TEST_F(AdOverlayTest, ACanceledPressDoesNotSkipOnALaterRelease) {
    Play();
    overlay.PointerDown(AdOverlay::kSkipButton.center());
    overlay.Cancel();
    overlay.PointerUp(AdOverlay::kSkipButton.center());
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(AdOverlay::Current());
}

TEST_F(AdOverlayTest, AnAnswerThatFailsIsLoggedAndNotThrownIntoTheWindow) {
    RewardedVideoSdk::SetNetwork({0, 10, RewardedVideoResult::Finished});
    RewardedVideoSdk::Initialize("app", true);
    // Skipping runs this callback inside Skip(), so its exception would reach the caller if it
    // were not caught there. The video still has to end, as the last check shows.
    RewardedVideoSdk::Show("rewardedVideo",
                           [](RewardedVideoResult) { throw std::runtime_error("answer broke"); });
    EXPECT_NO_THROW(AdOverlay::Skip());
    EXPECT_TRUE(Engine::Log::Contains(Engine::Log::Level::Error, "answer broke"));
    EXPECT_FALSE(AdOverlay::Current());
}

TEST_F(AdOverlayTest, SkipButtonIsLargeEnoughToHit) {
    // The frame is 1080 reference pixels wide, three to each CSS pixel of a 360-pixel phone: 48 ×
    // 3 = 144.
    EXPECT_GE(AdOverlay::kSkipButton.width, 144) << "48 CSS pixels on a 360-pixel-wide phone";
    EXPECT_GE(AdOverlay::kSkipButton.height, 144);
}

// The pointer as the cover reads it: the same reference pixels the game's fingers get, and the way back.
class PointerLocate : public ::testing::Test {
protected:
    // A 540×960 window on a 2× screen: the renderer has 1080×1920 pixels.
    void SetUp() override { input.SetGeometry(540, 960, 1080, 1920); }
    Platform::Sdl::PointerInput input;
};

TEST_F(PointerLocate, MouseAndFingersAreLocatedWithoutTouchingTheGamesFingers) {
    using Phase = Platform::Sdl::PointerInput::Pointing::Phase;
    // Mouse positions are in window pixels, doubled here to reference pixels: 451 becomes 902 and
    // 62 becomes 124.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 451;
    down.button.y = 62;
    const auto pressed = input.Locate(down);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->phase, Phase::Down);
    EXPECT_FLOAT_EQ(pressed->at.x, 902);
    EXPECT_FLOAT_EQ(pressed->at.y, 124);
    // Locate only converts a position; the tracker that feeds the game must have seen no finger.
    EXPECT_TRUE(input.tracker().NextFrame().empty());

    // SDL gives finger positions as fractions of the window, so 0.5 of 1080 is 540 and 0.25 of
    // 1920 is 480.
    SDL_Event finger{};
    finger.type = SDL_FINGERUP;
    finger.tfinger.touchId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    const auto lifted = input.Locate(finger);
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->phase, Phase::Up);
    EXPECT_FLOAT_EQ(lifted->at.x, 540);
    EXPECT_FLOAT_EQ(lifted->at.y, 480);

    // Both copies differ from the accepted press in one field, so that field alone is the reason
    // they are refused.
    SDL_Event rightButton = down;
    rightButton.button.button = SDL_BUTTON_RIGHT;
    SDL_Event fromTouch = down;
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(input.Locate(rightButton));
    EXPECT_FALSE(input.Locate(fromTouch)) << "SDL's mouse copy of a touch";
    EXPECT_FALSE(input.Locate(key));
    // This test goes by the kind of event: a right click is a pointer event even though Locate
    // gives no position for it.
    EXPECT_TRUE(Platform::Sdl::PointerInput::IsPointerEvent(rightButton));
    EXPECT_FALSE(Platform::Sdl::PointerInput::IsPointerEvent(key));
}

TEST_F(PointerLocate, ToWindowUndoesTheLetterboxOfAWideWindow) {
    // 1000×900 window at 1×: the 1080×1920 frame is scaled to 900 high and centred.
    input.SetGeometry(1000, 900, 1000, 900);
    // The scale is 900 / 1920 = 0.46875, so the frame is 506.25 wide with a bar of 246.875 on each
    // side. 902 lands near 669.7 and 124 near 58.1.
    const Engine::Vec2 window = input.ToWindow({902, 124});
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    // Mouse events hold whole pixels. Rounding moves the point by up to half a window pixel, about
    // 1.07 reference pixels at this scale, which the 2.5 tolerance below allows for.
    up.button.x = static_cast<Sint32>(std::lround(window.x));
    up.button.y = static_cast<Sint32>(std::lround(window.y));
    const auto located = input.Locate(up);
    ASSERT_TRUE(located);
    EXPECT_NEAR(located->at.x, 902, 2.5f);
    EXPECT_NEAR(located->at.y, 124, 2.5f);
}

}  // namespace
