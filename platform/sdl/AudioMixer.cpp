/*
 * Mixes by adding each voice's next samples into a zeroed buffer, then the music, then limiting
 * the sum. Voices hold shared ownership of their clips, so a clip stays alive while it plays.
 */
#include "platform/sdl/AudioMixer.h"

#include <algorithm>

namespace Platform::Sdl {

void AudioMixer::PlayOnce(std::shared_ptr<const Engine::AudioClip> clip) {
    // Empty clips are kept out here and in PlayMusic, which also keeps the modulo in Mix from
    // dividing by zero.
    if (!clip || clip->samples().empty()) return;
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), 0});
}

void AudioMixer::PlayMusic(std::shared_ptr<const Engine::AudioClip> clip) {
    music_ = {};
    if (clip && !clip->samples().empty()) music_.clip = std::move(clip);
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : voices_) {
        const std::vector<float>& samples = voice.clip->samples();
        // A voice near its end adds only what is left: 1000 samples at position 900 give 100.
        const std::size_t count = std::min(out.size(), samples.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i) out[i] += samples[voice.position + i];
        voice.position += count;
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.position >= voice.clip->samples().size(); });
    if (music_.clip) {
        const std::vector<float>& samples = music_.clip->samples();
        for (float& sample : out) {
            sample += samples[music_.position];
            music_.position = (music_.position + 1) % samples.size();
        }
    }
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace Platform::Sdl
