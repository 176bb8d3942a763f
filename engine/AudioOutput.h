#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/ResetHook.h"

namespace Engine {

class AudioSource;
class IAudioBackend;

// The installed sound back end (not owned). Without one, nothing is heard and nothing fails.
// There is one music channel; the source that started the music is the one that can stop it. The
// music is the engine's, not the back end's: a back end installed while it plays takes it over, so a
// program may switch back ends after its scene has started the music.
class AudioOutput {
public:
    static void SetBackend(IAudioBackend* backend);
    static IAudioBackend* backend() { return backend_; }

    static void PlayOnce(const std::shared_ptr<const AudioClip>& clip);
    static void PlayMusic(const AudioSource& owner, const std::shared_ptr<const AudioClip>& clip);
    static void StopMusic(const AudioSource& owner);

    static void Reset();

private:
    static inline IAudioBackend* backend_ = nullptr;
    static inline const AudioSource* musicOwner_ = nullptr;  // compared, never dereferenced
    static inline std::shared_ptr<const AudioClip> music_;
    static inline const ResetHook resetHook_{&AudioOutput::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
