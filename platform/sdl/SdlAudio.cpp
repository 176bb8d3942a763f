/*
 * Plays clips through one SDL device, whose own thread pulls samples from the mixer via Callback.
 * The other methods touch the mixer only under the device's lock and keep the music maker's work
 * outside it. Without a device, device_ stays 0, the lock does nothing and no callback runs.
 */
#include "platform/sdl/SdlAudio.h"

#include <span>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace Platform::Sdl {

SdlAudio::SdlAudio(Engine::MusicMaker::Clock clock) : maker_(std::move(clock)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Engine::Log::Error(std::string("Sound is off: SDL audio did not start: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Engine::AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;  // about 12 ms: short enough that a tap's click feels immediate
    wanted.callback = &SdlAudio::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts, so the mixer always works in the clips' own format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        Engine::Log::Error(std::string("Sound is off: no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; the callback starts asking for samples from here.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    // Zero means the subsystem never started or the constructor already shut it down, so there is
    // nothing to balance.
    if (device_ == 0) return;
    // Closing ends the callbacks before the mixer they read is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The length is in bytes: 2048 bytes of mono float are 512 samples.
void SdlAudio::Callback(void* self, Uint8* stream, int length) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<SdlAudio*>(self)->mixer_.Mix(
        std::span(samples, static_cast<std::size_t>(length) / sizeof(float)));
}

void SdlAudio::PlayOnce(const std::shared_ptr<const Engine::AudioClip>& clip) {
    const Lock lock(device_);
    mixer_.PlayOnce(clip);
}

void SdlAudio::PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) {
    // Made outside the lock: the device's thread never waits for the synthesiser.
    const bool whole = maker_.Ask(clip);
    const Lock lock(device_);
    // While the new clip is not whole the old track falls silent; MakeMusic starts the new one
    // later.
    if (whole)
        mixer_.PlayMusic(clip);
    else
        mixer_.StopMusic();
}

void SdlAudio::StopMusic() {
    maker_.Forget();
    const Lock lock(device_);
    mixer_.StopMusic();
}

void SdlAudio::MakeMusic(double budgetMs) {
    const std::shared_ptr<const Engine::AudioClip> clip = maker_.Make(budgetMs);
    if (!clip) return;
    const Lock lock(device_);
    mixer_.PlayMusic(clip);
}

std::shared_ptr<const Engine::AudioClip> SdlAudio::music() const {
    const Lock lock(device_);
    return mixer_.music();
}

}  // namespace Platform::Sdl
