#include "app/Audio.h"

#include "app/SoundSettings.h"

namespace App {

using Settings::SoundSettings;

void Audio::PlaySFX(const std::shared_ptr<const Engine::AudioClip>& clip) {
    Audio* audio = instance();
    if (!audio || !clip || !audio->sfxSource) return;
    audio->sfxSource->PlayOneShot(clip);
}

void Audio::PlayClick() {
    if (Audio* audio = instance()) PlaySFX(audio->sfxClick);
}

void Audio::Awake() {
    instance_ = this;
    sfxStateChanged_ = SoundSettings::OnSFXStateChangedEvent.Connect(this, &Audio::OnSFXStateChanged);
    // The setting may have been restored as off from the last run; the sources must not play then.
    OnSFXStateChanged(SoundSettings::sfxEnabled());
}

void Audio::OnSFXStateChanged(bool enabled) {
    if (musicSource) musicSource->SetEnabled(enabled);
    if (sfxSource) sfxSource->SetEnabled(enabled);
}

}  // namespace App
