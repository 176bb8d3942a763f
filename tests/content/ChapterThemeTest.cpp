// Each chapter's music: a long theme (up to a minute and a half) that travels through its phrases before it
// repeats, made only when first played, and as quiet as the mix's headroom asks.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/GameplaySounds.h"
#include "engine/AudioClip.h"
#include "engine/FeedbackSounds.h"
#include "engine/Resources.h"
#include "game/gameplay/ChapterBook.h"

namespace {

using Gravlo::Gameplay::Chapter;

// Returns the chapters by value, so a loop over the result does not depend on the book staying
// registered.
std::vector<Chapter> ShippedThemes() {
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    return Gravlo::Gameplay::ChapterBook::Registered()->chapters();
}

// The level of a stretch of samples.
float Rms(const std::vector<float>& samples, std::size_t from, std::size_t count) {
    // Summed in double, since a float would lose the small squares over the many samples of a long
    // theme. The count must be above 0, and the stretch must end within the samples.
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// How unlike two stretches are, 0 for the same samples.
float Difference(const std::vector<float>& samples, std::size_t a, std::size_t b, std::size_t count) {
    // The root mean square of the sample-by-sample differences, so it is on the same scale as Rms
    // and can be held against a share of it. Both stretches must lie within the samples.
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double d = samples[a + i] - samples[b + i];
        sum += d * d;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

TEST(ChapterTheme, EachLastsHalfAMinuteToAMinuteAndAHalfAndKeepsTheMusicsPeak) {
    for (const Chapter& chapter : ShippedThemes()) {
        SCOPED_TRACE(chapter.name);
        const auto clip = Engine::Resources::Load<Engine::AudioClip>(chapter.musicPath);
        const auto started = std::chrono::steady_clock::now();
        // The samples are made on demand, so the clock starts after the load and stops after this
        // call.
        const std::vector<float>& samples = clip->samples();
        const auto made = std::chrono::steady_clock::now() - started;
        // Only recorded, not checked, so a slow machine cannot fail the test.
        RecordProperty("synthesis_ms_" + chapter.name,
                       static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(made).count()));
        EXPECT_GE(clip->durationSeconds(), 30);
        // The extra hundredth leaves room for a length rounded to whole samples.
        EXPECT_LE(clip->durationSeconds(), 90.01f);
        float peak = 0;
        for (const float sample : samples) peak = std::max(peak, std::abs(sample));
        EXPECT_LE(peak, Engine::FeedbackSounds::kMusicPeak + 1e-6f);
        // Together with the line above, this keeps the peak between 90% and 100% of the limit: a
        // theme that is too quiet fails as well.
        EXPECT_GT(peak, Engine::FeedbackSounds::kMusicPeak * 0.9f);
    }
}

// Not one bar over and over: each phrase's opening bar sounds unlike the first's, and no stretch of the
// theme is silent.
TEST(ChapterTheme, ItsPhrasesDifferAndNoneFallsSilent) {
    for (const Chapter& chapter : ShippedThemes()) {
        SCOPED_TRACE(chapter.name);
        const std::vector<float>& samples =
            Engine::Resources::Load<Engine::AudioClip>(chapter.musicPath)->samples();
        // Four beats at the theme's tempo, in whole samples: at 90 beats a minute a bar lasts 4 *
        // 60 / 90 = 2.67 s.
        const auto bar =
            static_cast<std::size_t>(4 * 60.0f / chapter.theme.bpm * Engine::AudioClip::kSampleRate);
        // A phrase runs once through the progression, one bar to a chord.
        const std::size_t phrase = bar * chapter.theme.progression.size();
        const float level = Rms(samples, 0, samples.size() - 1);
        // Starts at 1 because phrase 0 is the one compared against. The threshold is a share of
        // the theme's own level, so quiet and loud themes are judged alike.
        for (int p = 1; p < chapter.theme.phrases; ++p)
            EXPECT_GT(Difference(samples, 0, static_cast<std::size_t>(p) * phrase, bar), level * 0.5f)
                << "phrase " << p;
        // Steps in whole bars, and a remainder shorter than a bar at the end is left out.
        for (std::size_t at = 0; at + bar <= samples.size(); at += bar)
            EXPECT_GT(Rms(samples, at, bar), level * 0.2f) << "bar at " << at / bar;
    }
}

TEST(ChapterTheme, ChaptersSoundApartAndTheGameStartsOnTheFirst) {
    const std::vector<Chapter> chapters = ShippedThemes();
    ASSERT_GE(chapters.size(), 2u);
    const auto first = Engine::Resources::Load<Engine::AudioClip>(chapters[0].musicPath);
    // Equal pointers: the general music path must give the very clip of the first chapter, not a
    // copy that sounds the same.
    EXPECT_EQ(Engine::Resources::Load<Engine::AudioClip>(Gravlo::Content::GameplaySounds::MUSIC), first);
    for (std::size_t a = 0; a < chapters.size(); ++a)
        for (std::size_t b = a + 1; b < chapters.size(); ++b) {
            const auto& x = Engine::Resources::Load<Engine::AudioClip>(chapters[a].musicPath)->samples();
            const auto& y = Engine::Resources::Load<Engine::AudioClip>(chapters[b].musicPath)->samples();
            // The first eight seconds, well inside themes that must last at least thirty. What is
            // checked is the mean absolute difference per sample.
            const std::size_t count = Engine::AudioClip::kSampleRate * 8;
            double sum = 0;
            for (std::size_t i = 0; i < count; ++i) sum += std::abs(x[i] - y[i]);
            EXPECT_GT(sum / count, 0.01) << chapters[a].name << " and " << chapters[b].name;
        }
}

}  // namespace
