// The window's sound output on SDL's dummy audio driver (silent when no device opens: the mixer is fed
// all the same): music asked for before its samples are made starts only once they are, made a few
// milliseconds a frame.
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/MusicMaker.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SoundSynth.h"
#include "support/engine/Frames.h"

namespace {

using Engine::AudioClip;
using Engine::MusicMaker;
using Engine::SoundSynth;

constexpr int kMostFrames = 200;  // far more than a theme here needs

// A theme of `seconds`, its notes at the pitch `hz` so that two themes differ.
SoundSynth Theme(float seconds, float hz) {
    SoundSynth synth;
    for (float at = 0; at < seconds; at += 0.25f)
        synth.Add({.startSeconds = at, .seconds = 0.4f, .fromHz = hz, .toHz = hz, .volume = 0.3f});
    synth.Peak(0.2f);
    return synth;
}

Engine::AudioSource& MusicSource() {
    auto& music = Engine::Scene::Active().CreateRoot("music").AddComponent<Engine::AudioSource>();
    music.SetLoop(true);
    return music;
}

// Each engine frame is followed by the window's making of the music, as Present does. The clock reads
// a millisecond later each time, so a frame's budget makes the same few parts on any machine.
class SdlMusic : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // a driver named by the caller wins
    }
    SdlMusic() { Engine::AudioOutput::SetBackend(&audio); }
    ~SdlMusic() override { Engine::AudioOutput::SetBackend(nullptr); }

    void Frame() {
        Testing::Frame();
        audio.MakeMusic(MusicMaker::kMsAFrame);
    }
    // Frames until the music is `clip` (at most kMostFrames), counted.
    int FramesUntilPlaying(const std::shared_ptr<const AudioClip>& clip) {
        int frames = 0;
        while (audio.music() != clip && frames < kMostFrames) {
            Frame();
            ++frames;
        }
        return frames;
    }

    double now = 0;
    Platform::Sdl::SdlAudio audio{[this] { return now += 1; }};
    Engine::AudioSource& source = MusicSource();
};

TEST_F(SdlMusic, AThemeIsMadeOverFramesAndLoopsOnceWhole) {
    const SoundSynth synth = Theme(8, 330);
    const auto theme = synth.BuildOnFirstUse("theme");
    source.SetClip(theme);
    source.Play();
    EXPECT_EQ(audio.music(), nullptr) << "played before it was whole";
    const int frames = FramesUntilPlaying(theme);
    ASSERT_EQ(audio.music(), theme) << "not playing after " << kMostFrames << " frames";
    EXPECT_GT(frames, 1) << "an 8 s theme made within one frame's budget";
    EXPECT_EQ(theme->samples(), synth.Build("at once")->samples());
}

// One chapter's theme is given up for the next one's while it is still being made: the new one plays,
// and the old one never comes back; what played before stops at once, as for music made at once.
TEST_F(SdlMusic, SwitchingThemeWhileOneIsMadeMakesTheNewOne) {
    const auto earlier = std::make_shared<AudioClip>("earlier", std::vector<float>{0.1f, -0.1f});
    source.SetClip(earlier);
    source.Play();
    ASSERT_EQ(audio.music(), earlier) << "a clip given its samples plays at once";

    const auto first = Theme(8, 330).BuildOnFirstUse("first chapter");
    const auto second = Theme(6, 440).BuildOnFirstUse("second chapter");
    source.SetClip(first);
    source.Play();
    EXPECT_EQ(audio.music(), nullptr) << "the music before still plays";
    Frame();
    source.SetClip(second);
    source.Play();
    EXPECT_EQ(audio.music(), nullptr) << "the first theme played before it was whole";
    FramesUntilPlaying(second);
    ASSERT_EQ(audio.music(), second) << "not playing after " << kMostFrames << " frames";
    for (int frame = 0; frame < kMostFrames; ++frame) Frame();
    EXPECT_EQ(audio.music(), second) << "the theme given up came back";

    // Back to music made already while a theme is made: it plays at once, and stays.
    const auto third = Theme(8, 550).BuildOnFirstUse("third chapter");
    source.SetClip(third);
    source.Play();
    Frame();
    source.SetClip(earlier);
    source.Play();
    EXPECT_EQ(audio.music(), earlier);
    for (int frame = 0; frame < kMostFrames; ++frame) Frame();
    EXPECT_EQ(audio.music(), earlier) << "the theme given up came back";
}

TEST_F(SdlMusic, MusicStoppedWhileMadeNeverStarts) {
    const auto theme = Theme(8, 330).BuildOnFirstUse("theme");
    source.SetClip(theme);
    source.Play();
    Frame();
    source.Stop();
    for (int frame = 0; frame < kMostFrames; ++frame) Frame();
    EXPECT_EQ(audio.music(), nullptr);
}

}  // namespace
