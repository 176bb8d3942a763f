/*
 * Builds a ready float clip from 16-bit samples.
 */
#include "engine/AudioClip.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::span<const std::int16_t> samples) {
    std::vector<float> converted;
    converted.reserve(samples.size());
    // -32768 becomes -1 and 32767 just under 1, within [-1, 1].
    for (const std::int16_t sample : samples) converted.push_back(static_cast<float>(sample) / 32768.0f);
    return std::make_shared<AudioClip>(std::move(name), std::move(converted));
}

}  // namespace Engine
