#include "engine/AudioOutput.h"

#include "engine/IAudioBackend.h"

namespace Engine {

void AudioOutput::PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
    if (backend_ && clip) backend_->PlayOnce(clip);
}

void AudioOutput::PlayMusic(const AudioSource& owner, const std::shared_ptr<const AudioClip>& clip) {
    if (!backend_ || !clip) return;
    musicOwner_ = &owner;
    backend_->PlayMusic(clip);
}

void AudioOutput::StopMusic(const AudioSource& owner) {
    if (musicOwner_ != &owner) return;
    musicOwner_ = nullptr;
    if (backend_) backend_->StopMusic();
}

void AudioOutput::Reset() {
    backend_ = nullptr;
    musicOwner_ = nullptr;
}

}  // namespace Engine
