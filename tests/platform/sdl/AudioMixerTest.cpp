/*
 * Plays short hand-written clips through the mixer and compares the samples it produces. Each Mix
 * call continues where the last one stopped, so splitting a clip over calls shows that voices keep
 * their position. Sums, clamping, looping, the voice limit and unusable clips are covered.
 */
#include "platform/sdl/AudioMixer.h"

#include <gtest/gtest.h>

namespace {

using Platform::Sdl::AudioMixer;

std::shared_ptr<const Engine::AudioClip> Clip(std::vector<float> samples) {
    return std::make_shared<Engine::AudioClip>("clip", std::move(samples));
}

std::vector<float> Mix(AudioMixer& mixer, std::size_t count) {
    // Starts from a value no mix can give, so samples left unwritten, or added to instead of
    // overwritten, are noticed.
    std::vector<float> out(count, 9.0f);
    mixer.Mix(out);
    return out;
}

TEST(AudioMixer, SumsOverlappingOneShotsAndDropsFinishedOnes) {
    AudioMixer mixer;
    mixer.PlayOnce(Clip({0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.1f, 0.2f}));
    mixer.PlayOnce(Clip({0.5f, 0.5f}));
    const std::vector<float> out = Mix(mixer, 3);
    EXPECT_FLOAT_EQ(out[0], 0.8f);  // the first clip's last sample under the second's first
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixer, ClampsTheSumToFullScale) {
    AudioMixer mixer;
    // Three voices sum to 1.8 and -1.8, beyond full scale on both sides.
    for (int i = 0; i < 3; ++i) mixer.PlayOnce(Clip({0.6f, -0.6f}));
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{1.0f, -1.0f}));
}

TEST(AudioMixer, LoopsMusicUnderTheEffectsUntilStopped) {
    AudioMixer mixer;
    mixer.PlayMusic(Clip({0.1f, 0.2f}));
    mixer.PlayOnce(Clip({0.5f}));
    // The two music samples repeat as 0.1, 0.2, 0.1, 0.2, 0.1, while the effect adds 0.5 to the
    // first alone.
    const std::vector<float> out = Mix(mixer, 5);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.1f);
    EXPECT_FLOAT_EQ(out[4], 0.1f);
    mixer.StopMusic();
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(AudioMixer, ABurstBeyondTheVoiceLimitDropsTheOldestSounds) {
    AudioMixer mixer;
    // The oldest sound is much louder than the rest, so the sum tells whether it was the one
    // dropped.
    mixer.PlayOnce(Clip(std::vector<float>(10, 0.5f)));
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices; ++i)
        mixer.PlayOnce(Clip(std::vector<float>(10, 0.01f)));
    EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.01f * AudioMixer::kMaxVoices, 1e-5f);
}

// Clips with nothing to play must take no voice and must not count as playing music.
TEST(AudioMixer, IgnoresMissingAndEmptyClips) {
    AudioMixer mixer;
    mixer.PlayOnce(nullptr);
    mixer.PlayOnce(Clip({}));
    mixer.PlayMusic(Clip({}));
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_FALSE(mixer.musicPlaying());
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.0f}));
}

}  // namespace
