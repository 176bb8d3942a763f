/*
 * Gives each clip an id on the page, uploading its samples the first time, and then sends commands
 * by that id. One-shots go out straight away. Music passes through the maker first: either it lets
 * the clip start now, or later MakeMusic calls finish the clip and start it.
 */
#include "platform/web/WebAudio.h"

#include <emscripten/emscripten.h>

// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(void, orvex_audio_add, (int id, const float* samples, int count, int sampleRate),
      { OrvexHost.audio.add(id, HEAPF32.slice(samples >> 2, (samples >> 2) + count), sampleRate); });
EM_JS(void, orvex_audio_drop, (int id), { OrvexHost.audio.drop(id); });
EM_JS(void, orvex_audio_play, (int id), { OrvexHost.audio.play(id); });
EM_JS(void, orvex_audio_music, (int id), { OrvexHost.audio.music(id); });
// clang-format on

namespace Platform::Web {

int WebAudio::ClipId(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (!clip || clip->samples().empty()) return 0;
    auto found = clips_.find(clip.get());
    if (found != clips_.end() && found->second.clip.lock() == clip) return found->second.id;
    // The address is known but its clip is gone, so the old buffer is dropped before this clip
    // gets a new id.
    if (found != clips_.end()) {
        orvex_audio_drop(found->second.id);
        clips_.erase(found);
    }
    const int id = nextId_++;
    orvex_audio_add(id, clip->samples().data(), static_cast<int>(clip->samples().size()),
                    Engine::AudioClip::kSampleRate);
    clips_.emplace(clip.get(), Known{clip, id});
    return id;
}

void WebAudio::PlayOnce(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (const int id = ClipId(clip)) orvex_audio_play(id);
}

void WebAudio::PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) {
    // Until the maker lets the clip through, the page gets 0, the same id StopMusic sends.
    orvex_audio_music(maker_.Ask(clip) ? ClipId(clip) : 0);
}

void WebAudio::StopMusic() {
    // The pending request goes too, or a later MakeMusic could still start it.
    maker_.Forget();
    orvex_audio_music(0);
}

void WebAudio::MakeMusic(double budgetMs) {
    if (const auto clip = maker_.Make(budgetMs)) orvex_audio_music(ClipId(clip));
}

}  // namespace Platform::Web
