#pragma once

#include <cstdint>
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
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::span<const std::int16_t> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    float durationSeconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace Engine
