/*
 * Boils a recorded timeline down to the numbers that describe a stage. MeasureTimeline replays
 * plain holds against each frame's hazard contacts, then asks the timeline for the quickest plan
 * and the live depths, and from those derives windows, gates, stops and stars. The helpers count
 * in frames, which Seconds converts at the end, and DifficultyOf blends three of the results into
 * one. The timeline is only read, and the engine is not ticked here.
 */
#include "game/planning/StageFigures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/JsonWriter.h"

namespace Gravlo::Planning {

namespace {

// Whether holding from the end of frame `departure` on, never lifting, reaches the end trigger
// without touching a hazard (the ball as it is).
bool PlainHoldWins(const StageTimeline& timeline, std::size_t departure) {
    std::size_t depth = 0;
    for (std::size_t number = 1; number <= timeline.frameCount(); ++number) {
        const StageTimeline::Frame& frame = timeline.frame(number);
        if (frame.steps == 0) continue;
        const std::size_t advance = number > departure ? frame.advance : 0;
        // A moving ball is tested at each depth it enters, a resting one at its own: from depth 4
        // an advance of 2 tests 5 and 6, an advance of 0 tests 4. Hazards come before the end test
        // below, so touching both in one frame is a loss.
        for (std::size_t passed = depth + (advance > 0 ? 1 : 0); passed <= depth + advance; ++passed)
            if (frame.touched.Has(passed)) return false;
        depth += advance;
        if (frame.end.Has(depth)) return true;
    }
    return false;
}

// The longest run of frames around `number` in which `depth` stays live.
std::size_t LiveSpan(const std::vector<DepthSet>& live, std::size_t number, std::size_t depth) {
    // Frame `number` is counted without being tested, so callers must ask about a depth that is
    // live there. Live in frames 3 to 7 and asked at 5, the result is 7 - 3 + 1 = 5.
    std::size_t first = number, last = number;
    while (first > 0 && live[first - 1].Has(depth)) --first;
    while (last + 1 < live.size() && live[last + 1].Has(depth)) ++last;
    return last - first + 1;
}

// The longest run of frames in which `depth` is live.
std::size_t LongestSpan(const std::vector<DepthSet>& live, std::size_t depth) {
    std::size_t longest = 0, run = 0;
    for (const DepthSet& frame : live) {
        // A gap restarts the count, so separate openings are not added together; a depth that is
        // never live gives 0.
        run = frame.Has(depth) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Seconds, to the millisecond: frame counts times a float step carry noise in the last digits.
double Seconds(std::size_t frames, double frameSeconds) {
    return std::round(static_cast<double>(frames) * frameSeconds * 1000) / 1000;
}

}  // namespace

double DifficultyOf(double holdShare, double tightestGate, int stops) {
    const double tightness = std::clamp((1.5 - tightestGate) / 1.3, 0.0, 1.0);
    const double stopping = std::min(stops, 5) / 5.0;
    return 10 * (0.4 * (1 - holdShare) + 0.4 * tightness + 0.2 * stopping);
}

StageFigures MeasureTimeline(const StageTimeline& timeline, double stepLength, double frameSeconds,
                             std::size_t departures) {
    StageFigures figures;
    if (timeline.frameCount() == 0) return figures;
    // The first frame speaks for the whole timeline: the star loop below indexes every frame by
    // this count, so each must carry as many star sets.
    figures.stars = static_cast<int>(timeline.frame(1).stars.size());
    std::size_t wins = 0;
    for (std::size_t departure = 1; departure <= departures; ++departure)
        wins += PlainHoldWins(timeline, departure) ? 1 : 0;
    figures.holdShare = departures ? static_cast<double>(wins) / static_cast<double>(departures) : 0;
    // Past a win the ball would sink on beyond the end; up to it, as far as it gets.
    const std::size_t lastLooked = timeline.quickestWin().value_or(timeline.frameCount());
    for (std::size_t number = 1; number <= lastLooked; ++number)
        if (timeline.reachable(number).Any())
            figures.deepest =
                std::max(figures.deepest, static_cast<double>(timeline.reachable(number).Highest()));
    // Until here `deepest` is a count of ball steps: 137 steps of 0.05 become 6.85.
    figures.deepest = std::round(figures.deepest * stepLength * 1000) / 1000;
    // Without a win the remaining figures keep their defaults, difficulty 0 included, so `won` has
    // to be read before them.
    if (!timeline.quickestWin()) return figures;

    const std::size_t quickest = *timeline.quickestWin();
    figures.won = true;
    figures.quickestSeconds = Seconds(quickest, frameSeconds);

    const std::vector<bool> plan = timeline.QuickestPlan();
    // A lift counts only if a later frame holds again: up, hold, hold, up, hold, up is one stop,
    // as the final lift leads to nothing.
    for (std::size_t i = 1; i < plan.size(); ++i)
        if (plan[i - 1] && !plan[i] &&
            std::find(plan.begin() + static_cast<long>(i), plan.end(), true) != plan.end())
            ++figures.stops;

    // Live: reachable, and the end still reachable from there, by the last frame or the quickest.
    const auto liveBy = [&timeline](std::size_t horizon) {
        // One set for each of the frames 0 to `horizon`, so `horizon` may not exceed the frame
        // count.
        std::vector<DepthSet> live = timeline.WinnableBy(horizon);
        for (std::size_t number = 0; number <= horizon; ++number)
            live[number].IntersectWith(timeline.reachable(number));
        return live;
    };
    // The first horizon leaves time to wait, the second does not; comparing the two is what
    // singles out the stars that need a wait.
    const std::vector<DepthSet> live = liveBy(timeline.frameCount());
    const std::vector<DepthSet> quick = liveBy(quickest);

    const std::vector<std::size_t> depths = timeline.DepthsOf(plan);
    // No span can be longer than the number of sets, so this start value gives way to the first
    // real minimum.
    std::size_t narrowest = live.size(), tightest = live.size();
    for (std::size_t number = 1; number < depths.size(); ++number)
        narrowest = std::min(narrowest, LiveSpan(live, number, depths[number]));
    // Here each depth is taken at its best moment, not at the one the plan passes it. With one
    // step a frame the plan rests at each of these depths once, so none has a span of 0.
    for (std::size_t depth = 0; depth <= depths.back(); ++depth)
        tightest = std::min(tightest, LongestSpan(live, depth));
    figures.narrowestWindow = Seconds(narrowest, frameSeconds);
    figures.tightestGate = Seconds(tightest, frameSeconds);

    for (std::size_t star = 0; star < static_cast<std::size_t>(figures.stars); ++star) {
        bool reachable = false, onQuickest = false;
        // The loop may stop at the first quickest contact: a depth live by the quickest win is
        // also live by the last frame, so `reachable` is set by then.
        for (std::size_t number = 1; number <= timeline.frameCount() && !onQuickest; ++number) {
            const DepthSet& contact = timeline.frame(number).stars[star];
            reachable = reachable || contact.Intersects(live[number]);
            // The frame check must come first, because `quick` ends at the quickest frame.
            onQuickest = number <= quickest && contact.Intersects(quick[number]);
        }
        figures.starsReachable += reachable ? 1 : 0;
        figures.starsNeedingWait += reachable && !onQuickest ? 1 : 0;
    }
    figures.difficulty = DifficultyOf(figures.holdShare, figures.tightestGate, figures.stops);
    return figures;
}

void StageFigures::WriteMembers(Engine::JsonWriter& json) const {
    json.Key("won");
    json.Bool(won);
    json.Key("deepest");
    json.Double(deepest);
    json.Key("quickestSeconds");
    json.Double(quickestSeconds);
    json.Key("holdShare");
    json.Double(holdShare);
    json.Key("narrowestWindow");
    json.Double(narrowestWindow);
    json.Key("tightestGate");
    json.Double(tightestGate);
    json.Key("stops");
    json.Integer(stops);
    json.Key("stars");
    json.Integer(stars);
    json.Key("starsReachable");
    json.Integer(starsReachable);
    json.Key("starsNeedingWait");
    json.Integer(starsNeedingWait);
    json.Key("difficulty");
    // Rounded only on output, 5.8367 to 5.84; the struct keeps the full value.
    json.Double(std::round(difficulty * 100) / 100);
}

}  // namespace Gravlo::Planning
