#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace Engine {

// Plays clips through the installed audio back end. Only an active, enabled source makes a sound;
// disabling it stops the music it started.
class AudioSource final : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Plays the source's clip: once, or as looping music when `loop` is set.
    void Play();
    void Stop();
    // One more playback of `clip` alongside whatever is playing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip);

    void OnDisable() override { Stop(); }

private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
};

}  // namespace Engine
