/*
 * Checks the sound synthesiser and the feedback clips by looking at the samples they produce. A
 * recipe is a chain of Add calls, with an optional Peak, closed by Build or by BuildOnFirstUse,
 * whose clip is made through MakePart or when its samples are asked for. The tests look at
 * loudness, length, silence and exact sample values, and expect std::invalid_argument for recipes
 * that make no sense.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/FeedbackSounds.h"
#include "engine/SoundSynth.h"

using namespace Engine;

namespace {

using Wave = SoundSynth::Wave;

// Both feedback tests run over this list, so a clip left out of it is checked by neither.
const std::vector<std::function<std::shared_ptr<AudioClip>()>> kFeedback = {
    FeedbackSounds::Click, FeedbackSounds::Star,   FeedbackSounds::Break,  FeedbackSounds::Death,
    FeedbackSounds::Win,   FeedbackSounds::Defeat, FeedbackSounds::NewSkin};

// How alike two clips sound sample by sample: 1 for the same wave, near 0 for unrelated ones.
double Similarity(const AudioClip& a, const AudioClip& b) {
    // Only the stretch both clips have is multiplied sample by sample; the length ratio further
    // down makes up for the rest.
    const std::size_t n = std::min(a.samples().size(), b.samples().size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += a.samples()[i] * b.samples()[i];
        aa += a.samples()[i] * a.samples()[i];
        bb += b.samples()[i] * b.samples()[i];
    }
    // Lowers the result for clips of unequal length: one that is exactly the first half of another
    // scores at most 0.5.
    const double lengthRatio = static_cast<double>(n) / std::max(a.samples().size(), b.samples().size());
    // The absolute value makes an inverted wave count as the same sound. A silent stretch gives 0
    // and avoids dividing by zero.
    return aa > 0 && bb > 0 ? std::abs(ab) / std::sqrt(aa * bb) * lengthRatio : 0;
}

TEST(FeedbackSounds, AreAudibleShortAndWithinFullScale) {
    for (const auto& make : kFeedback) {
        const auto clip = make();
        ASSERT_FALSE(clip->samples().empty()) << clip->name();
        EXPECT_LE(clip->durationSeconds(), 1.5f) << clip->name();
        float peak = 0;
        for (const float sample : clip->samples()) {
            // Checked for each sample, because std::max(peak, NaN) keeps the old peak and a broken
            // sample would slip through the limits below.
            ASSERT_TRUE(std::isfinite(sample)) << clip->name();
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_LE(peak, 1.0f) << clip->name();
        // The lower limit catches a clip that has samples but can hardly be heard.
        EXPECT_GT(peak, 0.1f) << clip->name();
    }
}

TEST(FeedbackSounds, DifferFromEachOther) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& make : kFeedback) clips.push_back(make());
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_NE(clips[i]->name(), clips[j]->name());
            EXPECT_LT(Similarity(*clips[i], *clips[j]), 0.5)
                << clips[i]->name() << " vs " << clips[j]->name();
        }
}

// The vectors are compared exactly, so nothing in the synthesis may vary from call to call, such
// as a noise source with a changing seed.
TEST(SoundSynth, GivesTheSameSamplesForTheSameRecipe) {
    EXPECT_EQ(FeedbackSounds::Break()->samples(), FeedbackSounds::Break()->samples());
}

// Two equal square waves in step add up to about 1.8, well past full scale. The mix has to come
// down to a loudest sample of 1 and not below it.
TEST(SoundSynth, ScalesALoudMixBackIntoRange) {
    const auto clip =
        SoundSynth()
            .Add({.wave = Wave::Square, .seconds = 0.05f, .fromHz = 220, .toHz = 220, .volume = 0.9f})
            .Add({.wave = Wave::Square, .seconds = 0.05f, .fromHz = 220, .toHz = 220, .volume = 0.9f})
            .Build("loud");
    const auto [low, high] = std::minmax_element(clip->samples().begin(), clip->samples().end());
    EXPECT_GE(*low, -1.0f);
    EXPECT_LE(*high, 1.0f);
    EXPECT_NEAR(std::max(-*low, *high), 1.0f, 1e-5f);
}

struct PeakCase {
    const char* what;
    float volume;  // of each of two square tones in step
    float peak;
};

class SoundSynthPeak : public ::testing::TestWithParam<PeakCase> {};

// A mix asked for a peak lands on it exactly, whether the tones alone would be louder or quieter.
TEST_P(SoundSynthPeak, ScalesTheMixSoItsLoudestSampleIsThePeakAskedFor) {
    const auto square = SoundSynth::Tone{
        .wave = Wave::Square, .seconds = 0.05f, .fromHz = 220, .toHz = 220, .volume = GetParam().volume};
    const auto clip = SoundSynth().Add(square).Add(square).Peak(GetParam().peak).Build("levelled");
    float loudest = 0;
    for (const float sample : clip->samples()) loudest = std::max(loudest, std::abs(sample));
    EXPECT_NEAR(loudest, GetParam().peak, 1e-5f);
}

// The two tones add up to twice the volume: 1.8 is brought down to 0.45, 0.1 is raised to 0.3, and
// 1.4 comes down to full scale.
INSTANTIATE_TEST_SUITE_P(SoundSynth, SoundSynthPeak,
                         ::testing::Values(PeakCase{"PastFullScale", 0.9f, 0.45f},
                                           PeakCase{"Quieter", 0.05f, 0.3f},
                                           PeakCase{"FullScale", 0.7f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

// A long clip made a part at a time (as the web back end makes its music over several frames) is
// the one built at once, scaled and all; asking for its samples finishes what the parts left.
TEST(SoundSynth, MakesAClipInPartsAsBuiltAtOnce) {
    // Notes start every 0.25 s and last 1.5 s, so up to six overlap and parts have to carry notes
    // across their borders. The last starts at 2.75 s and ends the clip at 4.25 s.
    SoundSynth synth;
    for (int note = 0; note < 12; ++note)
        synth.Add({.wave = note % 3 == 0 ? Wave::Square : Wave::Sine,
                   .startSeconds = 0.25f * static_cast<float>(note),
                   .seconds = 1.5f,
                   .fromHz = 220.0f + 40.0f * static_cast<float>(note),
                   .toHz = 330,
                   .volume = 0.6f,
                   .decayPerSecond = 1.5f});
    synth.Peak(0.3f);
    const auto whole = synth.Build("whole");
    // With 0 the samples are asked for before any part is made; with 3 the clip is left partly
    // made. MakePart returns true once the clip is complete, so the count stops short of
    // partsFirst if the clip is finished too early.
    for (const int partsFirst : {0, 3}) {
        const auto made = synth.BuildOnFirstUse("parts");
        int parts = 0;
        while (parts < partsFirst && !made->MakePart()) ++parts;
        EXPECT_EQ(parts, partsFirst) << "more than " << partsFirst << " parts";
        EXPECT_EQ(made->samples(), whole->samples()) << partsFirst << " parts first";
        // Asking for the samples has completed the clip, so there is nothing left to make.
        EXPECT_TRUE(made->MakePart());
    }
    const auto counted = synth.BuildOnFirstUse("counted");
    // Starts at 1 because the call that finishes the clip also counts as a part but does not run
    // the increment.
    int parts = 1;
    while (!counted->MakePart()) ++parts;
    EXPECT_GT(parts, 4) << "a clip of 4 s is made in parts";
}

// The samples are zeroed as the tones reach them, so the order the tones come in must not matter:
// each lands where it starts, a tone ending early leaves silence after it, and the clip ends with the
// last to end.
TEST(SoundSynth, MixesTonesGivenInAnyOrderAsEachSoundsAlone) {
    // The tones are out of order by start, and the third ends last, at 3.75 s. No more than two
    // overlap and their volumes add up to 0.5 at most, so the mix is not scaled down and can be
    // compared with a plain sum.
    const std::vector<SoundSynth::Tone> tones = {
        {.startSeconds = 2.0f, .seconds = 1.0f, .fromHz = 660, .toHz = 660, .volume = 0.3f},
        {.startSeconds = 0.0f, .seconds = 0.5f, .fromHz = 220, .toHz = 330, .volume = 0.3f},
        {.startSeconds = 0.25f, .seconds = 3.5f, .fromHz = 440, .toHz = 440, .volume = 0.2f},
        {.startSeconds = 1.0f, .seconds = 0.5f, .fromHz = 550, .toHz = 550, .volume = 0.3f},
    };
    SoundSynth mix;
    for (const SoundSynth::Tone& tone : tones) mix.Add(tone);
    const auto clip = mix.BuildOnFirstUse("mix");
    std::vector<float> alone(clip->samples().size(), 0.0f);
    for (const SoundSynth::Tone& tone : tones) {
        SoundSynth::Tone atStart = tone;
        // Built from time zero, the tone has no leading silence; its place in the mix is worked
        // out separately as a sample index.
        atStart.startSeconds = 0;
        const auto single = SoundSynth().Add(atStart).Build("alone");
        const auto first = static_cast<std::size_t>(std::lround(tone.startSeconds * AudioClip::kSampleRate));
        // Start and length are each rounded to whole samples, so their sum may pass the end by
        // one. The loop below leaves out the tone's last sample, which keeps its writes within the
        // buffer.
        ASSERT_LE(first + single->samples().size(), alone.size() + 1) << tone.startSeconds;
        for (std::size_t i = 0; i + 1 < single->samples().size(); ++i)
            alone[first + i] += single->samples()[i];
    }
    EXPECT_NEAR(clip->durationSeconds(), 3.75f, 0.001f);
    ASSERT_EQ(clip->samples().size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i)
        ASSERT_NEAR(clip->samples()[i], alone[i], 1e-6f) << "sample " << i;
}

// NaN is in the list because it fails every comparison, so a check written as "too low or too
// high" would let it pass. Exactly 1 is allowed, as the full-scale case above shows.
TEST(SoundSynth, RefusesAPeakOutsideTheUnitRange) {
    for (const float level : {0.0f, -0.2f, 1.01f, std::nanf("")})
        EXPECT_THROW(SoundSynth().Peak(level), std::invalid_argument) << level;
}

TEST(SoundSynth, PlacesATonePastTheStartOfTheClip) {
    const auto clip = SoundSynth().Add({.startSeconds = 0.1f, .seconds = 0.1f, .volume = 0.5f}).Build("late");
    EXPECT_NEAR(clip->durationSeconds(), 0.2f, 0.001f);
    // The first tenth of a second, before the tone starts at 0.1 s, has to be exactly zero and not
    // merely quiet.
    const auto silentEnd = clip->samples().begin() + AudioClip::kSampleRate / 10;
    EXPECT_TRUE(std::all_of(clip->samples().begin(), silentEnd, [](float s) { return s == 0.0f; }));
}

// Each tone has one bad field and leaves the others at their defaults. The error may come from Add
// or from Build, as either satisfies the test; a recipe without tones is refused as well.
TEST(SoundSynth, RefusesRecipesThatCannotBePlayed) {
    const std::vector<SoundSynth::Tone> broken = {
        {.seconds = 0}, {.fromHz = 0}, {.toHz = -5}, {.startSeconds = -1}, {.volume = NAN}};
    EXPECT_THROW(SoundSynth().Build("empty"), std::invalid_argument);
    for (const auto& tone : broken)
        EXPECT_THROW(SoundSynth().Add(tone).Build("broken"), std::invalid_argument);
}

}  // namespace
