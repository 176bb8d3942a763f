/*
 * Builds each feedback sound from a few layered tones handed to a SoundSynth. Within a recipe the
 * tone volumes set the balance between layers, while the peak constant from the header sets how
 * loud the finished clip gets. Start times and lengths are in seconds from the start of the clip,
 * so layers overlap or follow one another by arithmetic alone. Fields a recipe leaves out keep
 * Tone's own defaults.
 */
#include "engine/FeedbackSounds.h"

#include "engine/SoundSynth.h"

namespace Engine::FeedbackSounds {

namespace {

using Wave = SoundSynth::Wave;
using Tone = SoundSynth::Tone;

// Pitches of the notes the recipes use.
constexpr float kEb4 = 311.13f, kD4 = 293.66f, kG4 = 392.00f, kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f,
                kC6 = 1046.50f;

// A steady pitch: both ends of the glide get the same frequency, and the attack is fixed at 4 ms.
// Recipes that slide in pitch or need another attack spell out a Tone. Designated initialisers
// must stay in the order Tone declares its fields.
Tone Note(Wave wave, float start, float seconds, float hz, float volume, float decay) {
    return Tone{.wave = wave,
                .startSeconds = start,
                .seconds = seconds,
                .fromHz = hz,
                .toHz = hz,
                .volume = volume,
                .attackSeconds = 0.004f,
                .decayPerSecond = decay};
}

}  // namespace

// The noise has no attack, so it is there from the first sample while the square wave is still in
// its 4 ms rise; it is over after 12 ms of the 30.
std::shared_ptr<AudioClip> Click() {
    return SoundSynth()
        .Add(Note(Wave::Square, 0, 0.03f, 2200, 0.3f, 120))
        .Add(Tone{.wave = Wave::Noise,
                  .seconds = 0.012f,
                  .fromHz = 44100,
                  .toHz = 44100,
                  .volume = 0.2f,
                  .attackSeconds = 0,
                  .decayPerSecond = 200})
        .Peak(kClickPeak)
        .BuildOnFirstUse("Click");
}

// The glide ends at 1980 Hz after 0.07 s, just where the held note and its octave at 3960 Hz
// begin. Change its length or end pitch and the two notes must follow, or the join breaks.
std::shared_ptr<AudioClip> Star() {
    return SoundSynth()
        .Add(Tone{.seconds = 0.07f, .fromHz = 1320, .toHz = 1980, .volume = 0.45f})
        .Add(Note(Wave::Sine, 0.07f, 0.4f, 1980, 0.55f, 7))
        .Add(Note(Wave::Sine, 0.07f, 0.3f, 3960, 0.15f, 10))
        .Peak(kStarPeak)
        .BuildOnFirstUse("Star");
}

// The second noise layer enters 30 ms late and ends at 0.21 s, inside the first one's 0.28 s, so
// the clip's length comes from the first.
std::shared_ptr<AudioClip> Break() {
    return SoundSynth()
        .Add(Tone{.wave = Wave::Noise,
                  .seconds = 0.28f,
                  .fromHz = 3000,
                  .toHz = 1200,
                  .volume = 0.7f,
                  .attackSeconds = 0.002f,
                  .decayPerSecond = 12})
        .Add(Tone{.wave = Wave::Noise,
                  .startSeconds = 0.03f,
                  .seconds = 0.18f,
                  .fromHz = 900,
                  .toHz = 500,
                  .volume = 0.5f,
                  .attackSeconds = 0.002f,
                  .decayPerSecond = 18})
        .Add(Tone{.wave = Wave::Square,
                  .seconds = 0.12f,
                  .fromHz = 110,
                  .toHz = 60,
                  .volume = 0.25f,
                  .decayPerSecond = 20})
        .Peak(kBreakPeak)
        .BuildOnFirstUse("Break");
}

// The long slide from 140 down to 45 Hz carries the sound; the noise lasts only the first 0.08 s
// and marks the impact.
std::shared_ptr<AudioClip> Death() {
    return SoundSynth()
        .Add(Tone{.seconds = 0.4f,
                  .fromHz = 140,
                  .toHz = 45,
                  .volume = 0.9f,
                  .attackSeconds = 0.003f,
                  .decayPerSecond = 8})
        .Add(Tone{.wave = Wave::Noise,
                  .seconds = 0.08f,
                  .fromHz = 600,
                  .toHz = 300,
                  .volume = 0.3f,
                  .attackSeconds = 0.001f,
                  .decayPerSecond = 40})
        .Peak(kDeathPeak)
        .BuildOnFirstUse("Death");
}

std::shared_ptr<AudioClip> Win() {
    SoundSynth synth;
    const float notes[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) {
        // Notes start at 0, 0.09, 0.18 and 0.27 s. The first three last 0.16 s, so each rings 0.07
        // s into the next; the last is held until 0.77 s.
        const float start = 0.09f * i;
        const float length = i == 3 ? 0.5f : 0.16f;
        synth.Add(Note(Wave::Sine, start, length, notes[i], 0.45f, i == 3 ? 4.0f : 10.0f));
        // Doubles the sine at the same pitch, far quieter and with a faster decay, so it colours
        // mainly the start of each note.
        synth.Add(Note(Wave::Square, start, length, notes[i], 0.08f, i == 3 ? 6.0f : 14.0f));
    }
    return synth.Peak(kWinPeak).BuildOnFirstUse("Win");
}

// The first note stops at 0.28 s, leaving 20 ms of silence before the second, which sinks a
// semitone until 0.85 s. Each sine-and-square or sliding pair must keep the same times and pitches
// to sound as one note.
std::shared_ptr<AudioClip> Defeat() {
    return SoundSynth()
        .Add(Note(Wave::Sine, 0, 0.28f, kG4, 0.5f, 3))
        .Add(Note(Wave::Square, 0, 0.28f, kG4, 0.06f, 4))
        .Add(Tone{.startSeconds = 0.3f,
                  .seconds = 0.55f,
                  .fromHz = kEb4,
                  .toHz = kD4,
                  .volume = 0.5f,
                  .decayPerSecond = 3})
        .Add(Tone{.wave = Wave::Square,
                  .startSeconds = 0.3f,
                  .seconds = 0.55f,
                  .fromHz = kEb4,
                  .toHz = kD4,
                  .volume = 0.06f,
                  .decayPerSecond = 4})
        .Peak(kDefeatPeak)
        .BuildOnFirstUse("Defeat");
}

std::shared_ptr<AudioClip> NewSkin() {
    SoundSynth synth;
    // Two short notes on one pitch, kept apart by the 20 ms between 0.11 and 0.13 s; another 20 ms
    // precede the chord at 0.26 s.
    synth.Add(Note(Wave::Square, 0, 0.11f, kG4, 0.22f, 6));
    synth.Add(Note(Wave::Square, 0.13f, 0.11f, kG4, 0.22f, 6));
    // The held chord: root, third and fifth together, with a sine under it for body.
    for (const float hz : {kC5, kE5, kG5}) synth.Add(Note(Wave::Square, 0.26f, 0.6f, hz, 0.14f, 2.5f));
    // Half of kC5 is about 261.6 Hz, one octave below the chord's root.
    synth.Add(Note(Wave::Sine, 0.26f, 0.6f, kC5 / 2, 0.3f, 2.5f));
    return synth.Peak(kNewSkinPeak).BuildOnFirstUse("NewSkin");
}

}  // namespace Engine::FeedbackSounds
