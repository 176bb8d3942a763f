#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace Engine {

// A sound asset: a name and mono PCM samples in [-1, 1] at 44.1 kHz.
class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}
    // A clip whose samples are made the first time anyone asks for them, so a long clip that is never
    // heard (the music of a headless run) costs nothing. Ask first on the main thread.
    AudioClip(std::string name, std::function<std::vector<float>()> makeSamples)
        : name_(std::move(name)), makeSamples_(std::move(makeSamples)) {}
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::span<const std::int16_t> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const {
        if (makeSamples_) {
            samples_ = makeSamples_();
            makeSamples_ = nullptr;
        }
        return samples_;
    }
    float durationSeconds() const { return static_cast<float>(samples().size()) / kSampleRate; }

private:
    std::string name_;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> makeSamples_;
};

}  // namespace Engine
