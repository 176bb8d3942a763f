#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/IAudioBackend.h"

namespace Platform::Headless {

// Plays nothing; remembers every clip started, in order, with the frame it started in.
class HeadlessAudio final : public Engine::IAudioBackend {
public:
    struct Played {
        std::string clip;
        std::uint64_t frame;
    };

    void PlayOnce(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    void PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    void StopMusic() override { music_.clear(); }

    const std::vector<Played>& played() const { return played_; }
    std::vector<std::string> playedNames() const;
    // The looping music's clip name, empty when none plays.
    const std::string& music() const { return music_; }

    void Clear();

private:
    std::vector<Played> played_;
    std::string music_;
};

}  // namespace Platform::Headless
