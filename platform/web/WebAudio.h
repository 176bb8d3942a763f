#pragma once

#include <map>
#include <memory>

#include "engine/IAudioBackend.h"
#include "engine/MusicMaker.h"

namespace Platform::Web {

// Sound through the page's WebAudio (host.js). Each clip's samples are handed over once and kept there
// as a buffer; the browser mixes the overlapping one-shots. Browsers start sound only after the
// player's first touch, so anything played before that is not heard.
class WebAudio final : public Engine::IAudioBackend {
public:
    void PlayOnce(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    void PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    void StopMusic() override;

    // Once a frame: makes more of a music clip still being made, for up to `budgetMs`, and starts it
    // once it is whole. A theme is tens of seconds of samples; made at once it would hold the page up
    // for a tenth of a second (half a second on a slow phone), the first time right at start.
    void MakeMusic(double budgetMs);

private:
    // The page's id for the clip, handing its samples over the first time (0 for an empty clip).
    int ClipId(const std::shared_ptr<const Engine::AudioClip>& clip);

    struct Known {
        std::weak_ptr<const Engine::AudioClip> clip;  // a freed clip's address may come back as another
        int id = 0;
    };
    std::map<const Engine::AudioClip*, Known> clips_;
    int nextId_ = 1;
    Engine::MusicMaker maker_;  // the music asked for while its samples are made
};

}  // namespace Platform::Web
