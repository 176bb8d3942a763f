#pragma once

#include <memory>

#include "engine/AudioClip.h"

namespace Engine {

// What a platform's sound output has to do. Clips are shared so a mixer may keep one alive while it
// is still sounding.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Starts one more playback of the clip; sounds already playing go on.
    virtual void PlayOnce(const std::shared_ptr<const AudioClip>& clip) = 0;
    // Loops the clip as music in place of any music playing.
    virtual void PlayMusic(const std::shared_ptr<const AudioClip>& clip) = 0;
    virtual void StopMusic() = 0;
};

}  // namespace Engine
