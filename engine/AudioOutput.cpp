/*
 * Forwards sounds to the installed back end and remembers the current music with its owner even
 * while there is none, so SetBackend can start it later.
 */
#include "engine/AudioOutput.h"

#include "engine/IAudioBackend.h"

namespace Engine {

void AudioOutput::SetBackend(IAudioBackend* backend) {
    // Returning here keeps the music from restarting.
    if (backend == backend_) return;
    if (backend_ && music_) backend_->StopMusic();
    backend_ = backend;
    if (backend_ && music_) backend_->PlayMusic(music_);
}

void AudioOutput::PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
    if (backend_ && clip) backend_->PlayOnce(clip);
}

void AudioOutput::PlayMusic(const AudioSource& owner, const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return;
    musicOwner_ = &owner;
    music_ = clip;
    if (backend_) backend_->PlayMusic(clip);
}

void AudioOutput::StopMusic(const AudioSource& owner) {
    // A source whose music was replaced can't stop the newer music.
    if (musicOwner_ != &owner) return;
    musicOwner_ = nullptr;
    music_.reset();
    if (backend_) backend_->StopMusic();
}

void AudioOutput::Reset() {
    backend_ = nullptr;
    musicOwner_ = nullptr;
    music_.reset();
}

}  // namespace Engine
