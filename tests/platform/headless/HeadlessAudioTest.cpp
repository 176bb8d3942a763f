// The headless back end's recorded mix: what a speaker would have played, summed as the desktop mixer
// sums it, placed on the engine's real time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Runtime.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using Platform::Headless::HeadlessAudio;

constexpr int kRate = Engine::AudioClip::kSampleRate;

std::shared_ptr<const Engine::AudioClip> Level(const std::string& name, float level, int samples) {
    return std::make_shared<Engine::AudioClip>(name,
                                               std::vector<float>(static_cast<std::size_t>(samples), level));
}

// Ticks of a hundredth of a second: 441 samples each.
void Hundredths(int count) {
    for (int i = 0; i < count; ++i) Engine::Runtime::Tick(0.01f);
}

class RecordedMix : public ::testing::Test {
protected:
    HeadlessAudio& audio = Platform::Headless::HeadlessPlatform::Install().audio();
};

TEST_F(RecordedMix, SumsOverlappingSoundsAndTheLoopingMusicAndCountsWhatReachesFullScale) {
    audio.StartRecording();
    audio.PlayMusic(Level("music", 0.25f, kRate / 10));
    Hundredths(10);
    audio.PlayOnce(Level("thud", 0.5f, kRate / 100));  // alone over the music: 0.75
    Hundredths(1);
    audio.PlayOnce(Level("thud", 0.5f, kRate / 100));
    audio.PlayOnce(Level("crunch", 0.3f, kRate / 100));  // together: 1.05 for 441 samples
    Hundredths(5);

    const HeadlessAudio::MixFigures& mix = audio.recordedMix();
    EXPECT_EQ(mix.samples, 16u * kRate / 100);
    EXPECT_EQ(mix.clipped, static_cast<std::uint64_t>(kRate / 100));
    EXPECT_NEAR(mix.peak, 1.05f, 1e-5f);
    EXPECT_NEAR(mix.peakSeconds, 0.11, 1e-4);
    EXPECT_EQ(mix.atPeak, (std::vector<std::string>{"music", "thud", "crunch"}));
}

TEST_F(RecordedMix, StartsWhereTheRecordingStartsAndStopsTheMusicWhenItStops) {
    audio.PlayMusic(Level("music", 0.9f, 100));
    audio.PlayOnce(Level("before", 0.9f, kRate));  // requested before the recording: not in it
    Hundredths(3);
    audio.StartRecording();
    Hundredths(2);
    audio.StopMusic();
    audio.PlayOnce(Level("after", 0.2f, kRate / 100));
    Hundredths(4);

    const HeadlessAudio::MixFigures& mix = audio.recordedMix();
    EXPECT_EQ(mix.samples, 6u * kRate / 100);
    EXPECT_EQ(mix.clipped, 0u);
    EXPECT_NEAR(mix.peak, 0.9f, 1e-6f);
    EXPECT_EQ(mix.atPeak, std::vector<std::string>{"music"});
}

}  // namespace
