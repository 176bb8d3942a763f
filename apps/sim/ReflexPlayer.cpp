#include "apps/sim/ReflexPlayer.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Gravlo::Sim {

namespace {

// Whether, after frame `number`, a ball at `depth` that keeps `touch` for `lag` frames and then holds
// for `frames` more keeps clear of the hazards with the margin (or reaches the end before).
bool WayLooksClear(const Planning::StageTimeline& timeline, std::size_t number, std::size_t depth, bool touch,
                   std::size_t lag, std::size_t frames) {
    const std::size_t last = std::min(timeline.frameCount(), number + lag + frames);
    for (std::size_t next = number + 1; next <= last; ++next) {
        const Planning::StageTimeline::Frame& frame = timeline.frame(next);
        const std::size_t advance = touch || next > number + lag ? frame.advance : 0;
        for (std::size_t passed = depth + 1; passed <= depth + advance; ++passed)
            if (frame.blocked.Has(passed)) return false;
        depth += advance;
        if (frame.end.Has(depth)) return true;
    }
    return true;
}

}  // namespace

std::uint64_t ReflexNoise::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double ReflexNoise::Signed() {
    return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

bool PlayReflex(const Planning::StageTimeline& timeline, double frameSeconds, std::uint64_t seed,
                const ReflexSettings& settings) {
    ReflexNoise noise(seed);
    const auto frames = [frameSeconds](double seconds) {
        return static_cast<std::size_t>(std::max(0.0, std::round(seconds / frameSeconds)));
    };
    const std::size_t lookAhead = std::max<std::size_t>(1, frames(settings.lookAheadSeconds));
    const std::size_t lag = frames(settings.reactionSeconds);
    struct Change {
        std::size_t frame;
        bool hold;
    };
    std::deque<Change> pending;  // what the finger will do, and from which frame
    bool touch = false, wanted = false;
    std::size_t depth = 0;
    for (std::size_t number = 1; number <= timeline.frameCount(); ++number) {
        while (!pending.empty() && pending.front().frame <= number) {
            touch = pending.front().hold;
            pending.pop_front();
        }
        const Planning::StageTimeline::Frame& frame = timeline.frame(number);
        const std::size_t advance = touch ? frame.advance : 0;
        // A stopped ball can be hit where it is; a moving one anywhere it passes.
        for (std::size_t passed = depth + (advance > 0 ? 1 : 0); passed <= depth + advance; ++passed)
            if (frame.touched.Has(passed)) return false;
        depth += advance;
        if (frame.end.Has(depth)) return true;
        // They know their own lag: the way is judged for a hold that lands after it.
        const bool finger = pending.empty() ? touch : pending.back().hold;
        const bool clear = WayLooksClear(timeline, number, depth, finger, lag, lookAhead);
        if (clear == wanted) continue;
        wanted = clear;
        // A later change of mind cannot overtake an earlier one on its way to the finger.
        const double delay = settings.reactionSeconds + settings.jitterSeconds * noise.Signed();
        std::size_t at = number + std::max<std::size_t>(1, frames(delay));
        if (!pending.empty()) at = std::max(at, pending.back().frame);
        pending.push_back({at, clear});
    }
    return false;
}

int ReflexWins(const Planning::StageTimeline& timeline, double frameSeconds, int tries,
               const ReflexSettings& settings) {
    int wins = 0;
    for (int seed = 1; seed <= tries; ++seed)
        wins += PlayReflex(timeline, frameSeconds, static_cast<std::uint64_t>(seed), settings) ? 1 : 0;
    return wins;
}

}  // namespace Gravlo::Sim
