#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/AudioClip.h"

namespace Platform::Sdl {

// Sums overlapping one-shot sounds and one looping music channel into mono float samples. Not
// thread-safe by itself: the audio device locks around every call.
class AudioMixer {
public:
    // Beyond this many one-shots at once the oldest is dropped, so a burst cannot pile up.
    static constexpr std::size_t kMaxVoices = 24;

    void PlayOnce(std::shared_ptr<const Engine::AudioClip> clip);
    void PlayMusic(std::shared_ptr<const Engine::AudioClip> clip);
    void StopMusic() { music_ = {}; }

    // Fills `out` with the next samples, clamped to [-1, 1]; finished one-shots are dropped.
    void Mix(std::span<float> out);

    std::size_t voiceCount() const { return voices_.size(); }
    bool musicPlaying() const { return music_.clip != nullptr; }
    const std::shared_ptr<const Engine::AudioClip>& music() const { return music_.clip; }

private:
    struct Voice {
        std::shared_ptr<const Engine::AudioClip> clip;
        std::size_t position = 0;
    };

    std::vector<Voice> voices_;
    Voice music_;
};

}  // namespace Platform::Sdl
