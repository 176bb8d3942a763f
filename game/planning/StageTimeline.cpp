/*
 * Holds the depths a ball could be at after each frame and searches them for a way to the end. Add
 * carries the reachable set forward and notes the first win; WinnableBy works backward from a
 * horizon; QuickestPlan searches where the two overlap, and DepthsOf turns its plan back into
 * depths. Frames must be added in order, as each set is built from the one before. reachable_ is
 * one entry longer than frames_, because it includes the start.
 */
#include "game/planning/StageTimeline.h"

#include <cstdint>
#include <limits>

namespace Gravlo::Planning {

StageTimeline::StageTimeline() {
    reachable_.emplace_back(1);  // before the first frame: not yet sunk
    reachable_.back().Set(0);
}

void StageTimeline::Add(Frame frame) {
    DepthSet next = reachable_.back();
    if (frame.steps > 0) {
        next.AdvanceAvoiding(frame.advance, frame.blocked);
        // The frame is not stored yet, so its number is the current count plus one. Once set, the
        // win is kept, which makes it the earliest.
        if (!quickestWin_ && next.Intersects(frame.end)) quickestWin_ = frames_.size() + 1;
    }
    frames_.push_back(std::move(frame));
    reachable_.push_back(std::move(next));
}

std::vector<DepthSet> StageTimeline::WinnableBy(std::size_t horizon) const {
    std::vector<DepthSet> winnable(horizon + 1);
    // Counts from `horizon` down to 0; testing before the decrement keeps the unsigned number from
    // wrapping.
    for (std::size_t number = horizon + 1; number-- > 0;) {
        DepthSet& here = winnable[number];
        // No time is left after the horizon, so only its own end contacts, united in below, can
        // win there.
        if (number == horizon) {
            here = DepthSet(depthCount(number));
        } else {
            const Frame& next = frame(number + 1);
            here = DepthSet::Before(winnable[number + 1], next.advance, next.blocked, depthCount(number));
        }
        if (number == 0 || frame(number).steps == 0) continue;
        // Uniting before removing matters: a depth that meets both the end and a hazard in this
        // frame does not count as a win.
        here.Unite(frame(number).end);
        here.Remove(frame(number).blocked);
    }
    return winnable;
}

// A dynamic programme over (frame, depth, touch held): the fewest stops with which the ball can be at
// each depth that is reachable and still leads to the quickest win; a stop is a lift after a hold.
std::vector<bool> StageTimeline::QuickestPlan() const {
    if (!quickestWin_) return {};
    const std::size_t last = *quickestWin_;
    const std::vector<DepthSet> winnable = WinnableBy(last);
    constexpr std::uint16_t kNone = std::numeric_limits<std::uint16_t>::max();
    // The start is depth 0 with the touch up, at no stops; a held touch is impossible there.
    std::vector<std::uint16_t> cost[2] = {{0}, {kNone}};  // [held][depth], after the frame
    // came[frame][2 * depth + held]: whether the touch was held the frame before.
    std::vector<std::vector<std::uint8_t>> came(last + 1);
    for (std::size_t number = 1; number <= last; ++number) {
        const Frame& here = frame(number);
        const std::size_t size = depthCount(number);
        // Staying inside both sets keeps the search off depths that are reachable but can no
        // longer win in time.
        DepthSet valid = reachable_[number];
        valid.IntersectWith(winnable[number]);
        std::vector<std::uint16_t> next[2] = {std::vector<std::uint16_t>(size, kNone),
                                              std::vector<std::uint16_t>(size, kNone)};
        came[number].assign(2 * size, 0);
        // Takes the cheaper way into a state, and a held touch on a tie: lifting with costs of 2
        // from up and 1 from held compares 2 with 1 + 1 and picks held. Unreachable states stay at
        // kNone, with nothing added that could overflow.
        const auto pick = [&](std::size_t depth, int held, std::size_t from, std::uint16_t liftCost) {
            const std::uint16_t up = cost[0][from];
            const std::uint16_t down = cost[1][from] == kNone ? kNone : cost[1][from] + liftCost;
            next[held][depth] = down <= up ? down : up;
            came[number][2 * depth + held] = down <= up ? 1 : 0;
        };
        for (std::size_t depth = 0; depth < size; ++depth) {
            if (!valid.Has(depth)) continue;
            // Without a step neither depth nor touch changes, so both states are copied and point
            // back to themselves.
            if (here.steps == 0) {
                for (int held = 0; held < 2; ++held) {
                    next[held][depth] = cost[held][depth];
                    came[number][2 * depth + held] = static_cast<std::uint8_t>(held);
                }
                continue;
            }
            // Depths new in this frame can only be sunk to, so staying needs the depth to have
            // existed before.
            if (depth < cost[0].size()) pick(depth, 0, depth, 1);
            if (here.advance > 0 && depth >= here.advance) {
                const std::size_t from = depth - here.advance;
                // Only the depths in between are checked, 4 and 5 on the way from 3 to 6; the
                // landing depth is already in `valid`.
                bool clear = true;
                for (std::size_t passed = from + 1; passed < depth && clear; ++passed)
                    clear = !here.blocked.Has(passed);
                if (clear) pick(depth, 1, from, 0);
            }
        }
        cost[0] = std::move(next[0]);
        cost[1] = std::move(next[1]);
    }

    std::size_t depth = 0;
    int held = 0;
    std::uint16_t best = kNone;
    // The strict comparison keeps the first of equal costs: the shallower depth, and there the
    // lifted touch.
    for (std::size_t at = 0; at < cost[0].size(); ++at)
        for (int h = 0; h < 2; ++h)
            if (frame(last).end.Has(at) && cost[h][at] < best) {
                best = cost[h][at];
                depth = at;
                held = h;
            }
    std::vector<bool> plan(last, false);
    for (std::size_t number = last; number >= 1; --number) {
        plan[number - 1] = held != 0;
        // Must be read before `depth` and `held` change, as both still describe the state after
        // frame `number`.
        const int before = came[number][2 * depth + static_cast<std::size_t>(held)];
        if (held && frame(number).steps > 0) depth -= frame(number).advance;
        held = before;
    }
    // A frame without a physics step moves nothing either way: keep the touch as the next one needs it.
    for (std::size_t number = last; number-- > 0;)
        if (frames_[number].steps == 0) plan[number] = number + 1 < last && plan[number + 1];
    return plan;
}

std::vector<std::size_t> StageTimeline::DepthsOf(const std::vector<bool>& held) const {
    // The leading 0 puts the depth after frame n at index n: up, hold, hold with an advance of 1
    // gives 0, 0, 1, 2. Plan entries past the recorded frames are ignored.
    std::vector<std::size_t> depths{0};
    for (std::size_t number = 1; number <= held.size() && number <= frames_.size(); ++number)
        depths.push_back(depths.back() +
                         (held[number - 1] && frame(number).steps > 0 ? frame(number).advance : 0));
    return depths;
}

}  // namespace Gravlo::Planning
