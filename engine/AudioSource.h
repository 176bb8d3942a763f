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
    // Plays the clip each time the source becomes active and enabled, so music switched off with its
    // source comes back with it.
    bool playOnEnable = false;

    // Plays the source's clip: once, or as looping music when `loop` is set.
    void Play();
    void Stop();
    // One more playback of `clip` alongside whatever is playing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip);

    void OnEnable() override {
        if (playOnEnable) Play();
    }
    void OnDisable() override { Stop(); }

private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
};

}  // namespace Engine
