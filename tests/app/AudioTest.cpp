/*
 * Checks the audio component, the sound and vibration settings that gate playback, and the sound
 * synthesiser. The fixture installs a headless platform whose record of played names, current
 * music and vibrations is what the tests compare. Tests add the audio node themselves, because
 * whether it comes before or after a change of setting is part of what they check.
 */
#include "app/Audio.h"

#include <gtest/gtest.h>

#include "app/SoundSettings.h"
#include "app/Vibro.h"
#include "app/VibroSettings.h"
#include "engine/FeedbackSounds.h"
#include "engine/KeyValueStore.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SoundSynth.h"
#include "platform/headless/HeadlessPlatform.h"

using App::Audio;
using App::Settings::SoundSettings;
using App::Settings::VibroSettings;

namespace {

class AudioService : public ::testing::Test {
protected:
    void SetUp() override { platform = &Platform::Headless::HeadlessPlatform::Install(); }

    // An audio node as the main scene authors it: effects and music on their own sources.
    Audio& AddAudio() {
        auto root = std::make_unique<Engine::Node>("[AUDIO]");
        auto& audio = root->AddComponent<Audio>();
        audio.sfxSource = &root->AddChild("SFX").AddComponent<Engine::AudioSource>();
        auto& music = root->AddChild("Music").AddComponent<Engine::AudioSource>();
        music.SetLoop(true);
        music.SetClip(Engine::FeedbackSounds::Win());
        audio.musicSource = &music;
        audio.sfxClick = Engine::FeedbackSounds::Click();
        // The node enters the scene with its sources and clips already set, so whatever runs on
        // entry finds them. Moving the pointer does not move the node, and the reference taken
        // above stays valid.
        Engine::Scene::Active().AddRoot(std::move(root));
        return audio;
    }
    std::vector<std::string> played() const { return platform->audio().playedNames(); }

    Platform::Headless::HeadlessPlatform* platform = nullptr;
    std::shared_ptr<Engine::AudioClip> star = Engine::FeedbackSounds::Star();
};

TEST_F(AudioService, PlaysEffectsAndClicksOnTheEffectsSourceAndTheyMayOverlap) {
    Audio& audio = AddAudio();
    EXPECT_EQ(Audio::instance(), &audio);
    // The same clip twice in a row must be recorded twice: the second request neither replaces the
    // first nor is dropped.
    Audio::PlaySFX(star);
    Audio::PlaySFX(star);
    Audio::PlayClick();
    EXPECT_EQ(played(), (std::vector<std::string>{"Star", "Star", "Click"}));
}

TEST_F(AudioService, SoundOffSilencesBothSourcesInTheSameStep) {
    Audio& audio = AddAudio();
    // Music has to be running first, or the silence checked below would prove nothing.
    audio.musicSource->Play();
    EXPECT_EQ(platform->audio().music(), "Win");

    // No tick follows this call, so both sources must have reacted before it returns.
    SoundSettings::SetActive(false);
    EXPECT_FALSE(audio.sfxSource->enabled());
    EXPECT_FALSE(audio.musicSource->enabled());
    EXPECT_EQ(platform->audio().music(), "");
    Audio::PlaySFX(star);
    Audio::PlayClick();
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioService, MusicThatPlaysOnEnableStopsWithSoundOffAndComesBackWithSoundOn) {
    const auto root = [] {
        auto node = std::make_unique<Engine::Node>("Music");
        auto& music = node->AddComponent<Engine::AudioSource>();
        music.SetLoop(true);
        music.SetClip(Engine::FeedbackSounds::Win());
        // Nothing calls Play in this test: entering the scene and each later enabling must start
        // the music by themselves.
        music.playOnEnable = true;
        return node;
    };
    Engine::AudioSource& music = *Engine::Scene::Active().AddRoot(root()).GetComponent<Engine::AudioSource>();
    EXPECT_EQ(platform->audio().music(), "Win");
    // The source is switched directly, as the sound setting would do through Audio, which is not
    // part of this scene.
    music.SetEnabled(false);
    EXPECT_EQ(platform->audio().music(), "");
    music.SetEnabled(true);
    EXPECT_EQ(platform->audio().music(), "Win");
}

TEST(SoundSynthOnFirstUse, MakesTheSameSamplesOnlyWhenAskedAndChecksTheRecipeAtOnce) {
    Engine::SoundSynth synth;
    synth.Add({.seconds = 0.05f, .fromHz = 300, .toHz = 600, .volume = 0.4f});
    const auto lazy = synth.BuildOnFirstUse("Lazy");
    EXPECT_EQ(lazy->name(), "Lazy");
    // Both clips come from one recipe, so their samples must match exactly although their names
    // differ.
    EXPECT_EQ(lazy->samples(), synth.Build("Now")->samples());
    // A synth to which nothing was added is refused when the clip is requested, not later when its
    // samples are read.
    EXPECT_THROW(Engine::SoundSynth().BuildOnFirstUse("Empty"), std::invalid_argument);
}

TEST_F(AudioService, AClickRequestedBeforeSoundIsSwitchedOnPlaysNothingLaterSoundsPlay) {
    AddAudio();
    SoundSettings::SetActive(false);
    Audio::PlayClick();
    SoundSettings::SetActive(true);
    // A click that had been queued instead of dropped would appear here.
    EXPECT_TRUE(played().empty());
    Audio::PlaySFX(star);
    EXPECT_EQ(played(), (std::vector<std::string>{"Star"}));
}

TEST_F(AudioService, StartsSilentWhenSoundWasSwitchedOffInAnEarlierRun) {
    // Written straight to the store before the audio node exists, the way an earlier run would
    // have left it; 0 means off.
    Engine::KeyValueStore::SetInt(SoundSettings::SFX_ENABLED, 0);
    Audio& audio = AddAudio();
    EXPECT_FALSE(audio.sfxSource->enabled());
    EXPECT_FALSE(audio.musicSource->enabled());
    Audio::PlaySFX(star);
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioService, WithoutAnAudioComponentOrAClipNothingPlaysAndNothingFails) {
    // Two separate ways to silence: first there is no Audio instance to play on, then there is one
    // but the clip is null.
    Audio::PlaySFX(star);
    Audio::PlayClick();
    AddAudio();
    Audio::PlaySFX(nullptr);
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioService, StopsFollowingTheSettingOnceDestroyed) {
    Audio& audio = AddAudio();
    Engine::Runtime::Destroy(audio.node());
    // One tick passes so that a destruction put off to the end of the frame is done before the
    // checks.
    Engine::Runtime::Tick(0.02f);
    EXPECT_EQ(Audio::instance(), nullptr);
    // A subscription left behind would call into a destroyed component at the next change of the
    // setting.
    EXPECT_FALSE(SoundSettings::OnSFXStateChangedEvent.HasSubscribers());
}

TEST_F(AudioService, VibroVibratesOnlyWhileVibrationIsOn) {
    App::Vibro::Play();
    VibroSettings::SetActive(false);
    App::Vibro::Play();
    // Play was called twice, but the second call came with vibration off and must not count.
    EXPECT_EQ(platform->device().vibrationCount(), 1u);
    // Vibration is its own switch: sound still plays.
    AddAudio();
    Audio::PlaySFX(star);
    EXPECT_EQ(played().size(), 1u);
    VibroSettings::SetActive(true);
    App::Vibro::Play();
    EXPECT_EQ(platform->device().vibrationCount(), 2u);
}

}  // namespace
