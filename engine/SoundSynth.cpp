#include "engine/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kFadeSeconds = 0.004f;

// Small deterministic generator: a recipe's noise is the same on every platform and every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

void Mix(const SoundSynth::Tone& tone, std::uint32_t seed, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(std::lround(tone.startSeconds * AudioClip::kSampleRate));
    const auto count = static_cast<std::size_t>(std::lround(tone.seconds * AudioClip::kSampleRate));
    Noise noise(seed);
    double phase = 0;  // in cycles
    float held = noise.Next();
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        const double hz = tone.fromHz * std::pow(static_cast<double>(tone.toHz) / tone.fromHz, progress);
        const double previous = phase;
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
                if (std::floor(phase) != std::floor(previous)) held = noise.Next();
                wave = held;
                break;
        }
        const float attack = tone.attackSeconds > 0 ? std::min(1.0f, t / tone.attackSeconds) : 1.0f;
        const float fade = std::min(1.0f, (tone.seconds - t) / kFadeSeconds);
        const float level = tone.volume * attack * fade * std::exp(-tone.decayPerSecond * t);
        out[first + i] += wave * level;
    }
}

}  // namespace

SoundSynth& SoundSynth::Add(const Tone& tone) {
    tones_.push_back(tone);
    return *this;
}

std::shared_ptr<AudioClip> SoundSynth::Build(std::string name) const {
    if (tones_.empty()) throw std::invalid_argument("Sound '" + name + "' has no tones");
    float end = 0;
    for (const Tone& tone : tones_) {
        const bool playable = tone.seconds > 0 && tone.startSeconds >= 0 && tone.fromHz > 0 &&
                              tone.toHz > 0 && tone.volume >= 0 &&
                              std::isfinite(tone.seconds + tone.startSeconds + tone.fromHz + tone.toHz +
                                            tone.volume + tone.decayPerSecond);
        if (!playable) throw std::invalid_argument("Sound '" + name + "' has a tone that cannot be played");
        end = std::max(end, tone.startSeconds + tone.seconds);
    }
    std::vector<float> samples(static_cast<std::size_t>(std::lround(end * AudioClip::kSampleRate)) + 1, 0.0f);
    for (std::size_t i = 0; i < tones_.size(); ++i)
        Mix(tones_[i], static_cast<std::uint32_t>(i + 1) * 2654435761u, samples);

    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    if (peak > 1.0f)
        for (float& sample : samples) sample /= peak;
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

}  // namespace Engine
