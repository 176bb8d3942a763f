/*
 * Plays clips through AudioSource and checks what reaches the headless back end, which records
 * one-shots in a list and keeps the name of the current music apart. Sources and back end meet
 * only in AudioOutput, so the tests also swap or leave out the back end while sources are in use.
 * A clip is recognised by its name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace Engine;
using Platform::Headless::HeadlessPlatform;

namespace {

using Strings = std::vector<std::string>;

std::shared_ptr<const AudioClip> Clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, std::vector<float>{0.0f, 0.5f, -0.5f});
}

class AudioSourcePlayback : public ::testing::Test {
protected:
    // Members are initialised in order of declaration, so the back end is in place before the
    // source exists.
    HeadlessPlatform& platform = HeadlessPlatform::Install();
    AudioSource& source = Scene::Active().CreateRoot("audio").AddComponent<AudioSource>();
};

TEST_F(AudioSourcePlayback, OverlappingOneShotsAreAllPlayed) {
    source.PlayOneShot(Clip("star"));
    source.PlayOneShot(Clip("star"));
    source.PlayOneShot(Clip("break"));
    EXPECT_EQ(platform.audio().playedNames(), (Strings{"star", "star", "break"}));
}

TEST_F(AudioSourcePlayback, ASilencedSourcePlaysNothing) {
    const std::vector<std::pair<const char*, std::function<void(AudioSource&)>>> silencers = {
        {"disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"inactive node", [](AudioSource& s) { s.node().SetActive(false); }},
    };
    for (const auto& [label, silence] : silencers) {
        // Undoes the previous silencer and empties the record, so each case starts from an audible
        // source.
        source.SetEnabled(true);
        source.node().SetActive(true);
        platform.audio().Clear();
        // The clip is set before silencing, so Play has something to play and the silence comes
        // from the source's state.
        source.SetClip(Clip("music"));
        silence(source);
        source.PlayOneShot(Clip("click"));
        source.Play();
        EXPECT_TRUE(platform.audio().played().empty()) << label;
        EXPECT_EQ(platform.audio().music(), "") << label;
    }
}

TEST_F(AudioSourcePlayback, PlaysAgainOnceReenabled) {
    source.SetEnabled(false);
    // Dropped, not queued: enabling the source later does not bring it back.
    source.PlayOneShot(Clip("lost"));
    source.SetEnabled(true);
    source.PlayOneShot(Clip("heard"));
    EXPECT_EQ(platform.audio().playedNames(), Strings{"heard"});
}

TEST_F(AudioSourcePlayback, LoopingClipBecomesMusicThatDisablingStops) {
    source.SetClip(Clip("theme"));
    // Looping decides the route: the clip becomes the music and is not listed among the one-shots.
    source.SetLoop(true);
    source.Play();
    EXPECT_EQ(platform.audio().music(), "theme");
    EXPECT_TRUE(platform.audio().played().empty());

    source.SetEnabled(false);
    EXPECT_EQ(platform.audio().music(), "");
}

TEST_F(AudioSourcePlayback, OnlyTheSourceThatStartedTheMusicStopsIt) {
    AudioSource& other = Scene::Active().CreateRoot("other").AddComponent<AudioSource>();
    source.SetClip(Clip("theme"));
    source.SetLoop(true);
    source.Play();
    other.Stop();
    other.SetEnabled(false);
    EXPECT_EQ(platform.audio().music(), "theme");
}

TEST_F(AudioSourcePlayback, ABackEndInstalledWhileTheMusicPlaysTakesItOver) {
    source.SetClip(Clip("theme"));
    source.SetLoop(true);
    source.Play();
    Platform::Headless::HeadlessAudio other;
    AudioOutput::SetBackend(&other);
    EXPECT_EQ(other.music(), "theme");
    EXPECT_EQ(platform.audio().music(), "") << "the back end it left stops";

    source.SetEnabled(false);
    // `other` is a local object, so the output has to let go of it before the test returns.
    AudioOutput::SetBackend(&platform.audio());
    EXPECT_EQ(platform.audio().music(), "") << "stopped music is not taken over";
    AudioOutput::SetBackend(nullptr);
}

TEST(AudioSource, IsSilentWithoutABackend) {
    AudioSource& source = Scene::Active().CreateRoot("audio").AddComponent<AudioSource>();
    source.SetClip(Clip("theme"));
    source.Play();
    source.PlayOneShot(Clip("click"));
    // The back end arrives after both calls and still records nothing, so sounds made without one
    // are not kept for later.
    EXPECT_TRUE(HeadlessPlatform::Install().audio().played().empty());
}

TEST(AudioClip, ConvertsPcm16ToUnitRange) {
    // Samples are divided by 32768: 16384 gives 0.5 and -32768 gives -1, both exact in a float, so
    // plain equality works. The largest input, 32767, stays just below 1.
    const std::vector<std::int16_t> pcm = {0, 16384, -32768};
    const auto clip = AudioClip::FromPcm16("pcm", pcm);
    EXPECT_EQ(clip->name(), "pcm");
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.0f, 0.5f, -1.0f}));
}

}  // namespace
