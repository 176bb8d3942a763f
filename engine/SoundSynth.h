#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace Engine {

// Builds short sound effects from tones: each a waveform gliding between two pitches under an
// envelope (linear attack, exponential decay, a few milliseconds of fade at the end so it never clicks).
// The mix is scaled down when it would leave [-1, 1], or to the peak a recipe asks for. Noise is seeded,
// so a recipe always gives the same samples.
class SoundSynth {
public:
    enum class Wave { Sine, Square, Noise };

    struct Tone {
        Wave wave = Wave::Sine;
        float startSeconds = 0;
        float seconds = 0.1f;
        float fromHz = 440;  // for noise: how often a new random value is drawn
        float toHz = 440;    // the pitch glides exponentially from fromHz to toHz
        float volume = 0.5f;
        float attackSeconds = 0.004f;
        float decayPerSecond = 0;  // 0 holds the level until the end
    };

    SoundSynth& Add(const Tone& tone);
    // Scales the whole mix so its loudest sample is `level` (in (0, 1]): what gives a sound its place in
    // a mix where several play at once. Without it only a mix past full scale is scaled down.
    SoundSynth& Peak(float level);
    // Fails with std::invalid_argument when no tone has been added or a tone is not playable.
    std::shared_ptr<AudioClip> Build(std::string name) const;
    // The same clip, its samples made only when first asked for (the recipe is checked at once), a
    // part at a time when asked that way (AudioClip::MakePart).
    std::shared_ptr<AudioClip> BuildOnFirstUse(std::string name) const;

private:
    // How far the making of a clip's samples has got: the tones mixed, then the search for the loudest
    // sample, then the scaling.
    struct Progress {
        std::size_t tone = 0;
        std::size_t scanned = 0;
        std::size_t scaled = 0;
        float peak = 0;
    };

    // The end of the last tone; throws as Build does.
    float CheckedEnd(const std::string& name) const;
    std::vector<float> Render(float end) const;
    // Takes the making a part further (about a millisecond of work at most); true once it is done.
    bool RenderPart(float end, Progress& progress, std::vector<float>& samples) const;

    std::vector<Tone> tones_;
    float peak_ = 0;  // 0: only scaled back into range
};

}  // namespace Engine
