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
    // heard (the music of a headless run) costs nothing. They are made a part at a time: each call of
    // `makePart` adds to them and returns true once they are whole. samples() makes all that is left;
    // MakePart() lets a back end spread a long clip over several frames. Ask on the main thread.
    AudioClip(std::string name, std::function<bool(std::vector<float>&)> makePart)
        : name_(std::move(name)), makePart_(std::move(makePart)) {}
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::span<const std::int16_t> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const {
        while (!MakePart()) {
        }
        return samples_;
    }
    // Makes one more part of the samples; true once they are whole (at once for a clip given them).
    bool MakePart() const {
        if (!makePart_) return true;
        if (!makePart_(samples_)) return false;
        makePart_ = nullptr;
        return true;
    }
    float durationSeconds() const { return static_cast<float>(samples().size()) / kSampleRate; }

private:
    std::string name_;
    mutable std::vector<float> samples_;
    mutable std::function<bool(std::vector<float>&)> makePart_;
};

}  // namespace Engine
