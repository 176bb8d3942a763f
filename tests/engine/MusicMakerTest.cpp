#include "engine/MusicMaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/SoundSynth.h"

using namespace Engine;

namespace {

constexpr double kBudgetMs = 3;
constexpr int kMostFrames = 100;  // far more than any clip here needs

// A clip of `parts` parts, each a sample, counting the parts made.
struct CountedClip {
    explicit CountedClip(std::string name, int parts)
        : made(std::make_shared<int>(0)),
          clip(
              std::make_shared<AudioClip>(std::move(name), [parts, made = made](std::vector<float>& samples) {
                  samples.push_back(0.25f);
                  return ++*made == parts;
              })) {}

    std::shared_ptr<int> made;
    std::shared_ptr<const AudioClip> clip;
};

// Every reading of the clock `step` milliseconds after the last, as if each part took that long.
class MusicMaking : public ::testing::Test {
protected:
    double now = 0;
    double step = 1;
    MusicMaker maker{[this] { return now += step; }};

    // Frames of Make until it hands a clip back (none after kMostFrames), counting them.
    std::shared_ptr<const AudioClip> MakeUntilWhole(int& frames) {
        for (frames = 1; frames <= kMostFrames; ++frames)
            if (auto whole = maker.Make(kBudgetMs)) return whole;
        return nullptr;
    }
};

TEST_F(MusicMaking, MakesAClipOverFramesWithinTheBudgetAndHandsItBackOnceWhole) {
    const CountedClip theme("theme", 10);
    EXPECT_FALSE(maker.Ask(theme.clip)) << "ten parts are not whole at once";
    EXPECT_EQ(*theme.made, 1) << "asking makes the first part";
    EXPECT_EQ(maker.making(), theme.clip);
    for (int frame = 1; frame <= 2; ++frame) {
        const int before = *theme.made;
        EXPECT_EQ(maker.Make(kBudgetMs), nullptr) << "frame " << frame;
        EXPECT_EQ(*theme.made - before, 3) << "frame " << frame << ": parts past the budget or short of it";
    }
    EXPECT_EQ(maker.Make(kBudgetMs), theme.clip) << "whole on the third frame";
    EXPECT_EQ(*theme.made, 10);
    EXPECT_EQ(maker.making(), nullptr);
    EXPECT_EQ(maker.Make(kBudgetMs), nullptr) << "handed back once only";
    EXPECT_EQ(theme.clip->samples().size(), 10u);
}

// A frame makes as many parts as fit in the budget, stopping before one that would pass it, and
// always at least one, so a slow machine still gets there.
TEST_F(MusicMaking, MakesTheFramesPartsThatFitInTheBudget) {
    struct Case {
        double partMs;
        int partsAFrame;
    };
    for (const Case& slow : {Case{0.5, 6}, Case{1, 3}, Case{2, 1}, Case{5, 1}}) {
        step = slow.partMs;
        const CountedClip theme("theme", 40);
        maker.Ask(theme.clip);
        for (int frame = 1; frame <= 2; ++frame) {
            const int before = *theme.made;
            maker.Make(kBudgetMs);
            EXPECT_EQ(*theme.made - before, slow.partsAFrame) << slow.partMs << " ms a part, frame " << frame;
        }
    }
}

TEST_F(MusicMaking, PlaysAtOnceWhatNeedsNoMaking) {
    const CountedClip onePart("one part", 1);
    const std::vector<std::pair<const char*, std::shared_ptr<const AudioClip>>> ready = {
        {"no clip", nullptr},
        {"samples given", std::make_shared<AudioClip>("given", std::vector<float>{0.5f})},
        {"one part", onePart.clip},
    };
    for (const auto& [what, clip] : ready) {
        EXPECT_TRUE(maker.Ask(clip)) << what;
        EXPECT_EQ(maker.making(), nullptr) << what;
        EXPECT_EQ(maker.Make(kBudgetMs), nullptr) << what;
    }
}

// The music switched (another chapter's theme) or stopped while a clip is made: what is made and
// handed back is what was asked for last, never the clip given up.
TEST_F(MusicMaking, MakesOnlyTheMusicAskedForLast) {
    const CountedClip first("first", 10), second("second", 10);
    maker.Ask(first.clip);
    maker.Make(kBudgetMs);
    const int firstMade = *first.made;
    maker.Ask(second.clip);
    int frames = 0;
    EXPECT_EQ(MakeUntilWhole(frames), second.clip);
    EXPECT_EQ(*first.made, firstMade) << "the clip given up was made further";

    const CountedClip stopped("stopped", 10), givenUp("given up", 10);
    maker.Ask(stopped.clip);
    maker.Forget();
    EXPECT_EQ(MakeUntilWhole(frames), nullptr);
    EXPECT_EQ(*stopped.made, 1);
    maker.Ask(givenUp.clip);
    EXPECT_TRUE(maker.Ask(std::make_shared<AudioClip>("ready", std::vector<float>{0.5f})));
    EXPECT_EQ(MakeUntilWhole(frames), nullptr) << "the clip given up for one ready at once came back";
    EXPECT_EQ(*givenUp.made, 1);

    // Asked for again, a clip goes on from the parts it has.
    maker.Ask(first.clip);
    EXPECT_EQ(MakeUntilWhole(frames), first.clip);
    EXPECT_EQ(*first.made, 10);
}

// A synthesised theme made over frames sounds exactly as the one built at once.
TEST_F(MusicMaking, AThemeMadeOverFramesIsTheOneBuiltAtOnce) {
    SoundSynth synth;
    for (int note = 0; note < 32; ++note)
        synth.Add({.startSeconds = 0.25f * static_cast<float>(note),
                   .seconds = 0.5f,
                   .fromHz = 220.0f + 20.0f * static_cast<float>(note % 8),
                   .toHz = 220.0f + 20.0f * static_cast<float>(note % 8),
                   .volume = 0.4f,
                   .decayPerSecond = 2});
    synth.Peak(0.2f);
    const auto theme = synth.BuildOnFirstUse("theme");
    ASSERT_FALSE(maker.Ask(theme));
    int frames = 0;
    ASSERT_EQ(MakeUntilWhole(frames), theme);
    EXPECT_GT(frames, 1) << "an 8 s theme made within one frame's budget";
    EXPECT_EQ(theme->samples(), synth.Build("at once")->samples());
}

}  // namespace
