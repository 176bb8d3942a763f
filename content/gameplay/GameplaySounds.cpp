#include "content/gameplay/GameplaySounds.h"

#include <algorithm>

#include "engine/FeedbackSounds.h"
#include "engine/Resources.h"
#include "engine/SoundSynth.h"

namespace Gravlo::Content {

namespace {

// A calm loop under the play: a soft arpeggio over a slow bass, four bars of four beats, in a major
// pentatonic so no note ever clashes with the effects on top. Its samples are made when a back end
// first plays it, so headless runs never pay for them.
std::shared_ptr<Engine::AudioClip> MusicLoop() {
    using Engine::SoundSynth;
    constexpr float kBeat = 0.36f;
    constexpr float kBass[4] = {130.81f, 110.0f, 146.83f, 98.0f};  // C3, A2, D3, G2
    constexpr float kArpeggio[4][4] = {{261.63f, 329.63f, 392.0f, 523.25f},
                                       {220.0f, 261.63f, 329.63f, 440.0f},
                                       {293.66f, 392.0f, 440.0f, 587.33f},
                                       {196.0f, 293.66f, 392.0f, 493.88f}};
    constexpr float kLoopSeconds = 16 * kBeat;  // nothing rings past the end, so the loop keeps time
    SoundSynth synth;
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = static_cast<float>(bar) * 4 * kBeat;
        synth.Add({.startSeconds = barStart,
                   .seconds = 4 * kBeat,
                   .fromHz = kBass[bar],
                   .toHz = kBass[bar],
                   .volume = 0.16f,
                   .attackSeconds = 0.05f,
                   .decayPerSecond = 0.9f});
        for (int beat = 0; beat < 4; ++beat) {
            const float start = barStart + static_cast<float>(beat) * kBeat;
            synth.Add({.startSeconds = start,
                       .seconds = std::min(kBeat * 1.6f, kLoopSeconds - start),
                       .fromHz = kArpeggio[bar][beat],
                       .toHz = kArpeggio[bar][beat],
                       .volume = 0.09f,
                       .attackSeconds = 0.01f,
                       .decayPerSecond = 4});
        }
    }
    // Quiet enough that the loudest effects still have room over it.
    return synth.Peak(Engine::FeedbackSounds::kMusicPeak).BuildOnFirstUse("Music");
}

}  // namespace

void RegisterGameplaySounds() {
    using namespace Engine;
    Resources::Register(GameplaySounds::CLICK, [] { return FeedbackSounds::Click(); });
    Resources::Register(GameplaySounds::STAR, [] { return FeedbackSounds::Star(); });
    Resources::Register(GameplaySounds::BREAK, [] { return FeedbackSounds::Break(); });
    Resources::Register(GameplaySounds::DEATH, [] { return FeedbackSounds::Death(); });
    Resources::Register(GameplaySounds::WIN, [] { return FeedbackSounds::Win(); });
    Resources::Register(GameplaySounds::DEFEAT, [] { return FeedbackSounds::Defeat(); });
    Resources::Register(GameplaySounds::NEW_SKIN, [] { return FeedbackSounds::NewSkin(); });
    Resources::Register(GameplaySounds::MUSIC, [] { return MusicLoop(); });
}

}  // namespace Gravlo::Content
