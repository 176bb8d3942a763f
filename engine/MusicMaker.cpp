#include "engine/MusicMaker.h"

#include <chrono>
#include <utility>

namespace Engine {

namespace {

double SteadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

MusicMaker::MusicMaker(Clock clock) : clock_(clock ? std::move(clock) : Clock(&SteadyMs)) {}

bool MusicMaker::Ask(const std::shared_ptr<const AudioClip>& clip) {
    making_.reset();
    if (!clip || clip->MakePart()) return true;
    making_ = clip;
    return false;
}

std::shared_ptr<const AudioClip> MusicMaker::Make(double budgetMs) {
    if (!making_) return nullptr;
    const double until = clock_() + budgetMs;
    while (!making_->MakePart()) {
        if (clock_() >= until) return nullptr;
    }
    return std::exchange(making_, nullptr);
}

}  // namespace Engine
