#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/Ref.h"

namespace App {

// Plays every sound of the game through one effects source and follows the sound setting: while
// sound is off both of its sources are disabled, so neither effects nor music are heard.
class Audio final : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> sfxSource;
    Engine::Ref<Engine::AudioSource> musicSource;
    std::shared_ptr<const Engine::AudioClip> sfxClick;

    // The Audio component created last; empty when there is none.
    static Audio* instance() { return instance_.get(); }

    // One-shot on the effects source; several may overlap. Nothing plays without an Audio component
    // or a clip.
    static void PlaySFX(const std::shared_ptr<const Engine::AudioClip>& clip);
    static void PlayClick();

    void Awake() override;

private:
    void OnSFXStateChanged(bool enabled);

    Engine::Connection sfxStateChanged_;

    static inline Engine::Ref<Audio> instance_;
};

}  // namespace App
