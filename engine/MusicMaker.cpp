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
    double last = clock_();
    const double until = last + budgetMs;
    while (!making_->MakePart()) {
        // A part is never cut short: stop before one as long as the last would pass the budget.
        const double now = clock_();
        if (now + (now - last) > until) return nullptr;
        last = now;
    }
    return std::exchange(making_, nullptr);
}

}  // namespace Engine
