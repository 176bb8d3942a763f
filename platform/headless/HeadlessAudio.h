#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/IAudioBackend.h"

namespace Platform::Headless {

// Plays nothing; remembers every clip started, in order, with the frame it started in. While recording it
// also mixes what a speaker would have played, as the desktop mixer does — one-shots and the looping
// music summed plainly, each sound starting at the real time of its request — and keeps the figures of
// that mix rather than its samples, so a long session costs no memory.
class HeadlessAudio final : public Engine::IAudioBackend {
public:
    struct Played {
        std::string clip;
        std::uint64_t frame;
    };

    struct MixFigures {
        std::uint64_t samples = 0;
        std::uint64_t clipped = 0;  // samples at or past full scale
        float peak = 0;
        double peakSeconds = 0;           // since the recording started
        std::vector<std::string> atPeak;  // what was sounding then, the music first
    };

    void PlayOnce(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    void PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    void StopMusic() override;

    const std::vector<Played>& played() const { return played_; }
    std::vector<std::string> playedNames() const;
    // The looping music's clip name, empty when none plays.
    const std::string& music() const { return music_; }

    // Starts mixing from the engine's real time now; the music already playing joins at its start.
    void StartRecording();
    // The mix from the start of the recording up to the engine's real time now.
    const MixFigures& recordedMix();

    void Clear();

private:
    struct Voice {
        std::shared_ptr<const Engine::AudioClip> clip;
        std::size_t position = 0;
    };

    std::uint64_t SampleNow() const;
    void MixUntil(std::uint64_t sample);

    std::vector<Played> played_;
    std::string music_;

    bool recording_ = false;
    double recordingStart_ = 0;
    std::uint64_t mixed_ = 0;
    std::vector<Voice> voices_;
    Voice musicVoice_;
    std::shared_ptr<const Engine::AudioClip> musicClip_;
    MixFigures figures_;
};

}  // namespace Platform::Headless
