/*
 * Renders a list of tones into the samples of an AudioClip. Build and BuildOnFirstUse both check
 * the recipe first; Build then renders on the spot, while BuildOnFirstUse hands the clip a
 * function that goes one part further per call. Both end up in RenderPart, which mixes the tones,
 * searches for the loudest sample and then scales. Its place is kept in a Progress that belongs to
 * one sample vector, so each call needs the pair as the last call left it.
 */
#include "engine/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/Math.h"

namespace Engine {

namespace {

constexpr double kTwoPi = 2 * kPiDouble;
constexpr float kFadeSeconds = 0.004f;
// A part of a clip made in parts: tones of about this many samples mixed, or eight times as many
// searched or scaled (each about a millisecond in a slow phone's browser).
constexpr std::size_t kPartSamples = 1 << 15;
constexpr std::size_t kScanSamples = 8 * kPartSamples;

// Small deterministic generator: a recipe's noise is the same on every platform and every run.
class Noise {
public:
    // Shifts and xors turn a zero state into zero again, which would make every value -1, so a
    // zero seed becomes 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1 to 1: a state of 2147483648 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// The glide and the decay are exponential, so each sample multiplies the last one's pitch and level
// by a constant instead of raising anything to a power.
void Mix(const SoundSynth::Tone& tone, std::uint32_t seed, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(std::lround(tone.startSeconds * AudioClip::kSampleRate));
    const auto count = static_cast<std::size_t>(std::lround(tone.seconds * AudioClip::kSampleRate));
    // `count` of these steps multiply up to toHz / fromHz: from 440 to 880 Hz over 1000 samples
    // each step is 2^(1/1000). A tone that rounds to no samples makes the exponent infinite, but
    // then the loop never uses it.
    const double glide =
        std::pow(static_cast<double>(tone.toHz) / tone.fromHz, 1.0 / static_cast<double>(count));
    const double decay = std::exp(-static_cast<double>(tone.decayPerSecond) / AudioClip::kSampleRate);
    Noise noise(seed);
    double phase = 0;  // in cycles
    double hz = tone.fromHz;
    double decayed = 1;
    float held = noise.Next();
    for (std::size_t i = 0; i < count; ++i, hz *= glide, decayed *= decay) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        const double previous = phase;
        // The phase is summed step by step, not taken as hz * t, so the wave stays continuous
        // while the pitch glides.
        phase += hz / AudioClip::kSampleRate;

        float wave = 0;
        switch (tone.wave) {
            case SoundSynth::Wave::Sine:
                wave = static_cast<float>(std::sin(kTwoPi * phase));
                break;
            case SoundSynth::Wave::Square:
                wave = std::fmod(phase, 1.0) < 0.5 ? 1.0f : -1.0f;
                break;
            case SoundSynth::Wave::Noise:
                // A new value is drawn when the phase enters another whole cycle and held until
                // the next, so at 440 Hz the noise changes 440 times a second.
                if (std::floor(phase) != std::floor(previous)) held = noise.Next();
                wave = held;
                break;
        }
        const float attack = tone.attackSeconds > 0 ? std::min(1.0f, t / tone.attackSeconds) : 1.0f;
        // Full level until the last 4 ms, then a straight line down: 1 ms before the end the
        // factor is 0.25.
        const float fade = std::min(1.0f, (tone.seconds - t) / kFadeSeconds);
        // Added, not assigned, so tones that overlap in time sound together; the caller must have
        // sized `out` to hold the tone.
        out[first + i] += wave * tone.volume * attack * fade * static_cast<float>(decayed);
    }
}

}  // namespace

SoundSynth& SoundSynth::Add(const Tone& tone) {
    tones_.push_back(tone);
    return *this;
}

SoundSynth& SoundSynth::Peak(float level) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(level > 0 && level <= 1))
        throw std::invalid_argument("A sound's peak must be in (0, 1], got " + std::to_string(level));
    peak_ = level;
    return *this;
}

float SoundSynth::CheckedEnd(const std::string& name) const {
    if (tones_.empty()) throw std::invalid_argument("Sound '" + name + "' has no tones");
    float end = 0;
    for (const Tone& tone : tones_) {
        // One infinite or NaN term makes the whole sum non-finite, so a single isfinite covers all
        // six fields.
        const bool playable = tone.seconds > 0 && tone.startSeconds >= 0 && tone.fromHz > 0 &&
                              tone.toHz > 0 && tone.volume >= 0 &&
                              std::isfinite(tone.seconds + tone.startSeconds + tone.fromHz + tone.toHz +
                                            tone.volume + tone.decayPerSecond);
        if (!playable) throw std::invalid_argument("Sound '" + name + "' has a tone that cannot be played");
        end = std::max(end, tone.startSeconds + tone.seconds);
    }
    return end;
}

std::vector<float> SoundSynth::Render(float end) const {
    std::vector<float> samples;
    Progress progress;
    while (!RenderPart(end, progress, samples)) {
    }
    return samples;
}

bool SoundSynth::RenderPart(float end, Progress& progress, std::vector<float>& samples) const {
    // The extra sample covers rounding: a start of 10.5 samples and a length of 20.5 round to 11 +
    // 21 = 32, while their sum rounds to 31.
    const std::size_t length = static_cast<std::size_t>(std::lround(end * AudioClip::kSampleRate)) + 1;
    // Reserved, not filled: a theme's tens of megabytes are zeroed as the tones reach them, a part at a
    // time, instead of all in the first part.
    if (progress.tone == 0 && samples.empty()) samples.reserve(length);
    std::size_t work = 0;
    while (progress.tone < tones_.size()) {
        // Checked between tones only, so a tone is never split and each call that finds tones left
        // mixes at least one, however long.
        if (work >= kPartSamples) return false;
        const Tone& tone = tones_[progress.tone];
        const auto count = static_cast<std::size_t>(std::lround(tone.seconds * AudioClip::kSampleRate));
        const auto first = static_cast<std::size_t>(std::lround(tone.startSeconds * AudioClip::kSampleRate));
        const std::size_t zeroed = samples.size();
        if (zeroed < first + count) samples.resize(first + count, 0.0f);
        // The seed comes from the tone's place in the list, so two noise tones in one recipe
        // differ yet repeat exactly on the next render.
        Mix(tone, static_cast<std::uint32_t>(progress.tone + 1) * 2654435761u, samples);
        work += count + (samples.size() - zeroed) / 8;  // zeroing is as quick as the search
        ++progress.tone;
    }
    if (samples.size() < length) samples.resize(length, 0.0f);
    // Runs only after the last tone, since a later one could raise the peak. Once the search is
    // done, calls that continue the scaling skip this block.
    if (progress.scanned < samples.size()) {
        const std::size_t last = std::min(samples.size(), progress.scanned + kScanSamples);
        for (; progress.scanned < last; ++progress.scanned)
            progress.peak = std::max(progress.peak, std::abs(samples[progress.scanned]));
        if (progress.scanned < samples.size()) return false;
    }
    const float peak = progress.peak;
    // With no peak asked for, a loudest sample of 1.6 is brought down to 1, while one of 0.4 is
    // its own target and stays.
    const float target = peak_ > 0 ? peak_ : std::min(peak, 1.0f);
    // Silence has no level to scale from, so it counts as done, as does a mix already at its
    // target.
    if (!(peak > 0 && peak != target)) return true;
    // The peak found before scaling stays in `progress`, so every part gets the same factor: 0.5
    // asked of a 0.8 peak gives 0.625 throughout.
    const double scale = static_cast<double>(target) / peak;
    const std::size_t last = std::min(samples.size(), progress.scaled + kScanSamples);
    for (; progress.scaled < last; ++progress.scaled)
        samples[progress.scaled] = static_cast<float>(samples[progress.scaled] * scale);
    return progress.scaled == samples.size();
}

std::shared_ptr<AudioClip> SoundSynth::Build(std::string name) const {
    const float end = CheckedEnd(name);
    return std::make_shared<AudioClip>(std::move(name), Render(end));
}

// The function keeps its own copy of the recipe, so later changes to this builder, or its
// destruction, do not affect the clip. It is mutable because its Progress advances between calls.
std::shared_ptr<AudioClip> SoundSynth::BuildOnFirstUse(std::string name) const {
    const float end = CheckedEnd(name);
    return std::make_shared<AudioClip>(
        std::move(name), std::function<bool(std::vector<float>&)>([synth = *this, end, progress = Progress{}](
                                                                      std::vector<float>& samples) mutable {
            return synth.RenderPart(end, progress, samples);
        }));
}

}  // namespace Engine
