/*
 * Logs each sound request and, while recording, mixes the sounds in software to gather peak and
 * clipping figures. Mixing is lazy: nothing runs per frame, and MixUntil catches up to the present
 * whenever a sound starts, the music changes or the figures are read. Every change to the voices
 * must therefore come after that catch-up, or it would alter time already past.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace Platform::Headless {

void HeadlessAudio::PlayOnce(const std::shared_ptr<const Engine::AudioClip>& clip) {
    played_.push_back({clip->name(), Engine::Time::frameCount()});
    if (!recording_) return;
    MixUntil(SampleNow());
    // An empty clip never becomes a voice, since MixUntil reads a sample before it checks for the
    // end.
    if (!clip->samples().empty()) voices_.push_back({clip, 0});
}

void HeadlessAudio::PlayMusic(const std::shared_ptr<const Engine::AudioClip>& clip) {
    music_ = clip->name();
    if (recording_) MixUntil(SampleNow());
    // Kept even when not recording, so that StartRecording can bring the current music in.
    musicClip_ = clip;
    musicVoice_ = {};
    if (recording_ && !clip->samples().empty()) musicVoice_.clip = clip;
}

void HeadlessAudio::StopMusic() {
    music_.clear();
    if (recording_) MixUntil(SampleNow());
    musicClip_.reset();
    musicVoice_ = {};
}

std::vector<std::string> HeadlessAudio::playedNames() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const Played& sound : played_) names.push_back(sound.clip);
    return names;
}

void HeadlessAudio::StartRecording() {
    recording_ = true;
    recordingStart_ = Engine::Time::unscaledTime();
    mixed_ = 0;
    voices_.clear();
    figures_ = {};
    musicVoice_ = {};
    if (musicClip_ && !musicClip_->samples().empty()) musicVoice_.clip = musicClip_;
}

const HeadlessAudio::MixFigures& HeadlessAudio::recordedMix() {
    if (recording_) MixUntil(SampleNow());
    return figures_;
}

std::uint64_t HeadlessAudio::SampleNow() const {
    const double seconds = Engine::Time::unscaledTime() - recordingStart_;
    // Position on the recording's timeline, rounded to the nearest sample; a negative elapsed time
    // counts as zero.
    return static_cast<std::uint64_t>(std::llround(std::max(seconds, 0.0) * Engine::AudioClip::kSampleRate));
}

void HeadlessAudio::MixUntil(std::uint64_t sample) {
    for (; mixed_ < sample; ++mixed_) {
        float sum = 0;
        bool ended = false;
        for (Voice& voice : voices_) {
            // The position is in range here because finished voices are erased before the next
            // sample is mixed.
            sum += voice.clip->samples()[voice.position++];
            ended = ended || voice.position >= voice.clip->samples().size();
        }
        if (musicVoice_.clip) {
            const std::vector<float>& samples = musicVoice_.clip->samples();
            sum += samples[musicVoice_.position];
            // Wraps to loop the music: a clip of three samples plays 0, 1, 2, 0.
            musicVoice_.position = (musicVoice_.position + 1) % samples.size();
        }
        const float level = std::abs(sum);
        if (level >= 1.0f) ++figures_.clipped;
        // The strict comparison keeps the earliest moment of an equal peak.
        if (level > figures_.peak) {
            figures_.peak = level;
            figures_.peakSeconds = static_cast<double>(mixed_) / Engine::AudioClip::kSampleRate;
            figures_.atPeak.clear();
            if (musicVoice_.clip) figures_.atPeak.push_back(musicVoice_.clip->name());
            for (const Voice& voice : voices_) figures_.atPeak.push_back(voice.clip->name());
        }
        // Erased only after the peak check, so a voice playing its last sample is still named in
        // atPeak.
        if (ended)
            std::erase_if(voices_,
                          [](const Voice& voice) { return voice.position >= voice.clip->samples().size(); });
    }
    figures_.samples = mixed_;
}

// Leaves the recording flag, its clock and its figures alone, so a recording under way goes on
// without voices.
void HeadlessAudio::Clear() {
    played_.clear();
    music_.clear();
    musicClip_.reset();
    musicVoice_ = {};
    voices_.clear();
}

}  // namespace Platform::Headless
