/*
 * Stores clip names instead of playing them: one-shots pile up in played_, while music_ holds just
 * the latest track.
 */
#include "platform/headless/HeadlessAudio.h"

#include "engine/Time.h"

namespace Platform::Headless {

void HeadlessAudio::PlayOnce(const std::shared_ptr<const Engine::AudioClip>& clip) {
    played_.push_back({clip->name(), Engine::Time::frameCount()});
}

void HeadlessAudio::PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) {
    music_ = clip->name();
}

std::vector<std::string> HeadlessAudio::playedNames() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const Played& sound : played_) names.push_back(sound.clip);
    return names;
}

void HeadlessAudio::Clear() {
    played_.clear();
    // Leaves music() empty, the same state as after StopMusic.
    music_.clear();
}

}  // namespace Platform::Headless
