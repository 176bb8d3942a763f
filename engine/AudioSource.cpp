/*
 * Sends a source's clip to the shared output, on the music channel if looping, else as a single
 * playback.
 */
#include "engine/AudioSource.h"

#include "engine/AudioOutput.h"

namespace Engine {

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip_) return;
    if (loop_)
        AudioOutput::PlayMusic(*this, clip_);
    else
        AudioOutput::PlayOnce(clip_);
}

void AudioSource::Stop() {
    // Has no effect on another source's music.
    AudioOutput::StopMusic(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip) {
    if (isActiveAndEnabled()) AudioOutput::PlayOnce(clip);
}

}  // namespace Engine
