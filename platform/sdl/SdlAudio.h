#pragma once

#include <SDL.h>

#include <memory>

#include "engine/IAudioBackend.h"
#include "engine/MusicMaker.h"
#include "platform/sdl/AudioMixer.h"

namespace Platform::Sdl {

// SDL's own audio device, fed by the mixer. When no device can be opened the game runs silent (with
// one error line) rather than not at all. Music not made yet is made over frames (MakeMusic) and starts
// once whole.
class SdlAudio final : public Engine::IAudioBackend {
public:
    // `clock` times the music's making (the steady clock unless given).
    explicit SdlAudio(Engine::MusicMaker::Clock clock = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayOnce(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    void PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    void StopMusic() override;

    // Once a frame, on the main thread: makes more of a music clip still being made, for up to
    // `budgetMs`, and starts it once whole.
    void MakeMusic(double budgetMs);

    bool open() const { return device_ != 0; }
    // The music looping now, none while the clip asked for is still being made.
    std::shared_ptr<const Engine::AudioClip> music() const;

private:
    static void Callback(void* self, Uint8* stream, int length);

    // Holds the device's lock for one change of the mixer.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device) : device_(device) {
            if (device_) SDL_LockAudioDevice(device_);
        }
        ~Lock() {
            if (device_) SDL_UnlockAudioDevice(device_);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    AudioMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    Engine::MusicMaker maker_;
};

}  // namespace Platform::Sdl
