#include "content/gameplay/GameplaySounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/FeedbackSounds.h"
#include "engine/Resources.h"
#include "engine/SoundSynth.h"
#include "game/gameplay/ChapterBook.h"

namespace Gravlo::Content {

namespace {

using Engine::SoundSynth;
using Gameplay::ChapterTheme;

constexpr int kBeatsPerBar = 4;

// A theme is written bar by bar: each bar a chord of the progression, and each phrase (one pass of the
// progression) a different set of layers, so the tune travels before it comes round again.
class ThemeWriter {
public:
    explicit ThemeWriter(const ChapterTheme& theme)
        : theme_(theme),
          beat_(60.0f / theme.bpm),
          bar_(beat_ * kBeatsPerBar),
          end_(GameplaySounds::ThemeSeconds(theme)),
          seed_(static_cast<std::uint32_t>(theme.rootNote * 7919 + static_cast<int>(theme.bpm) * 104729)) {
        for (int degree : theme.progression) seed_ = seed_ * 31 + static_cast<std::uint32_t>(degree);
    }

    SoundSynth Write() {
        const int chords = static_cast<int>(theme_.progression.size());
        for (int phrase = 0; phrase < theme_.phrases; ++phrase)
            for (int i = 0; i < chords; ++i) WriteBar(phrase, i, phrase * chords + i);
        return synth_;
    }

private:
    // The pitch of a scale degree counted from the root (degrees past the scale climb octaves).
    float Hz(int degree, int octave) const {
        const int size = static_cast<int>(theme_.scale.size());
        const int wrapped = ((degree % size) + size) % size;
        const int octaves = (degree - wrapped) / size + octave;
        const int note = theme_.rootNote + theme_.scale[static_cast<std::size_t>(wrapped)] + 12 * octaves;
        return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
    }
    // The chord's tones climb in thirds of the scale (every other degree).
    int ChordTone(int root, int step) const { return root + 2 * step; }

    std::uint32_t Next() {
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        return seed_;
    }

    // One note in the chapter's voice; nothing rings past the theme's end, so the loop keeps time.
    void Note(float start, float seconds, float hz, float volume) {
        seconds = std::min(seconds, end_ - start);
        if (seconds <= 0.01f) return;
        // A partial ends once its decay has taken it under a thousandth: nothing is heard of it after,
        // and a long theme is made in less time.
        const auto add = [&](SoundSynth::Wave wave, float ratio, float level, float attack, float decay) {
            synth_.Add({.wave = wave,
                        .startSeconds = start,
                        .seconds = decay > 0 ? std::min(seconds, 6.9f / decay) : seconds,
                        .fromHz = hz * ratio,
                        .toHz = hz * ratio,
                        .volume = volume * level,
                        .attackSeconds = attack,
                        .decayPerSecond = decay});
        };
        if (theme_.voice == "bell") {
            add(SoundSynth::Wave::Sine, 1, 1, 0.005f, 2.5f);
            add(SoundSynth::Wave::Sine, 3, 0.25f, 0.002f, 7);
        } else if (theme_.voice == "marimba") {
            add(SoundSynth::Wave::Sine, 1, 1, 0.003f, 7);
            add(SoundSynth::Wave::Sine, 4, 0.15f, 0.001f, 25);
        } else if (theme_.voice == "pulse") {
            add(SoundSynth::Wave::Square, 1, 0.35f, 0.01f, 5);
        } else if (theme_.voice == "pluck") {
            // A string: bright at the pick, an octave that dies first, and a click of noise.
            add(SoundSynth::Wave::Sine, 1, 1, 0.002f, 9);
            add(SoundSynth::Wave::Sine, 2, 0.3f, 0.001f, 20);
            synth_.Add({.wave = SoundSynth::Wave::Noise,
                        .startSeconds = start,
                        .seconds = std::min(seconds, 0.03f),
                        .fromHz = 5000,
                        .toHz = 5000,
                        .volume = volume * 0.12f,
                        .attackSeconds = 0.001f,
                        .decayPerSecond = 120});
        } else if (theme_.voice == "organ") {
            // Two drawbars, the fundamental and its octave, held with hardly a decay.
            add(SoundSynth::Wave::Sine, 1, 0.8f, 0.025f, 0.6f);
            add(SoundSynth::Wave::Sine, 2, 0.4f, 0.025f, 0.8f);
        } else {
            add(SoundSynth::Wave::Sine, 1, 1, 0.01f, 4);
        }
    }

    // A plain sine under the voice: bass and pads keep the same colour in every chapter.
    void Held(float start, float seconds, float hz, float volume, float attack, float decay) {
        seconds = std::min(seconds, end_ - start);
        synth_.Add({.startSeconds = start,
                    .seconds = seconds,
                    .fromHz = hz,
                    .toHz = hz,
                    .volume = volume,
                    .attackSeconds = attack,
                    .decayPerSecond = decay});
    }

    void WriteBar(int phrase, int chordIndex, int barIndex) {
        const int chord = theme_.progression[static_cast<std::size_t>(chordIndex)];
        const float start = static_cast<float>(barIndex) * bar_;
        // Layers by phrase: the first is sparse, the middle ones full, every fourth thins out again; the
        // opening coming round a second time brings its pad and a melody, so no phrase repeats the first.
        const int part = phrase % 4;
        const bool last = phrase == theme_.phrases - 1;
        const bool returning = part == 0 && phrase > 0;

        // Bass: a whole note in the opening phrase, half notes after it.
        if (part == 0) {
            Held(start, bar_, Hz(chord, -1), 0.16f, 0.05f, 0.8f);
        } else {
            Held(start, 2 * beat_, Hz(chord, -1), 0.15f, 0.03f, 1.2f);
            Held(start + 2 * beat_, 2 * beat_, Hz(ChordTone(chord, part == 2 ? 2 : 0), -1), 0.13f, 0.03f,
                 1.2f);
        }
        // Pad: the chord held softly, from the second phrase on.
        if (part != 0 || returning)
            for (int step = 0; step < 3; ++step)
                Held(start, bar_, Hz(ChordTone(chord, step), 0), 0.035f, 0.4f, 0.3f);

        // Arpeggio through the chord, its figure changing with the phrase; it rests in the fourth.
        if (part != 3) {
            static constexpr int kFigures[3][8] = {
                {0, 1, 2, 3, 0, 1, 2, 3}, {0, 1, 2, 3, 2, 1, 0, 1}, {0, 2, 1, 3, 0, 2, 1, 3}};
            const bool eighths = part != 0;
            const int notes = eighths ? 8 : 4;
            const float step = bar_ / static_cast<float>(notes);
            for (int n = 0; n < notes; ++n) {
                const int tone = kFigures[part][eighths ? n : 2 * n];
                Note(start + static_cast<float>(n) * step, step * 1.6f, Hz(ChordTone(chord, tone), 1),
                     eighths ? 0.06f : 0.08f);
            }
        }

        // Melody over the second and fourth phrases (and a returning opening): chord tones on strong beats,
        // steps of the scale between, resting now and then; the theme's last bar lands on the tonic.
        if (part == 1 || part == 3 || returning) {
            int degree = ChordTone(chord, static_cast<int>(Next() % 3)) + 7;
            for (int beat = 0; beat < kBeatsPerBar; ++beat) {
                const float at = start + static_cast<float>(beat) * beat_;
                const bool closing = last && chordIndex == static_cast<int>(theme_.progression.size()) - 1;
                if (closing && beat == 0) degree = 7;
                if (!closing && beat > 0) {
                    if (Next() % 5 == 0) continue;  // a breath
                    degree += static_cast<int>(Next() % 5) - 2;
                    degree = std::clamp(degree, 4, 12);
                }
                const float length = closing ? bar_ - static_cast<float>(beat) * beat_ : beat_ * 0.9f;
                Note(at, length, Hz(degree, 1), 0.085f);
                if (closing) break;
            }
        }
    }

    const ChapterTheme& theme_;
    float beat_, bar_, end_;
    std::uint32_t seed_;
    SoundSynth synth_;
};

}  // namespace

float GameplaySounds::ThemeSeconds(const ChapterTheme& theme) {
    return static_cast<float>(theme.phrases) * static_cast<float>(theme.progression.size()) * kBeatsPerBar *
           60.0f / theme.bpm;
}

std::shared_ptr<Engine::AudioClip> GameplaySounds::ThemeClip(const ChapterTheme& theme, std::string name) {
    // Quiet enough that the loudest effects still have room over it.
    return ThemeWriter(theme)
        .Write()
        .Peak(Engine::FeedbackSounds::kMusicPeak)
        .BuildOnFirstUse(std::move(name));
}

void RegisterGameplaySounds() {
    using namespace Engine;
    Resources::Register(GameplaySounds::CLICK, [] { return FeedbackSounds::Click(); });
    Resources::Register(GameplaySounds::STAR, [] { return FeedbackSounds::Star(); });
    Resources::Register(GameplaySounds::BREAK, [] { return FeedbackSounds::Break(); });
    Resources::Register(GameplaySounds::DEATH, [] { return FeedbackSounds::Death(); });
    Resources::Register(GameplaySounds::WIN, [] { return FeedbackSounds::Win(); });
    Resources::Register(GameplaySounds::DEFEAT, [] { return FeedbackSounds::Defeat(); });
    Resources::Register(GameplaySounds::NEW_SKIN, [] { return FeedbackSounds::NewSkin(); });
}

void RegisterChapterThemes(const Gameplay::ChapterBook& book) {
    using Engine::Resources;
    for (const Gameplay::Chapter& chapter : book.chapters())
        Resources::Register(chapter.musicPath, [theme = chapter.theme, name = "Music " + chapter.name] {
            return GameplaySounds::ThemeClip(theme, name);
        });
    // The same clip as the first chapter's path gives while anything holds it, so starting there
    // switches nothing.
    if (!book.chapters().empty())
        Resources::Register(GameplaySounds::MUSIC, [path = book.chapters().front().musicPath] {
            return Resources::Load<Engine::AudioClip>(path);
        });
}

}  // namespace Gravlo::Content
